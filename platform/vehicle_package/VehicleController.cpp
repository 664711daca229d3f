#include "platform/vehicle_package/VehicleController.h"

#include "platform/core/SceneNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/FrameClock.h"
#include "platform/vehicle_package/VehicleTouchButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kRadiansPerSecondToRPM = 60.0f / (2.0f * std::numbers::pi_v<float>);
// Below this a car in a forward gear has no direction.
constexpr float kStandstillKmh = 0.5f;
// Only a car brought to a stop selects reverse or drive: a driver braking to a halt who lets go
// of the pedal at the stop stays in drive.
constexpr float kSelectorKmh = 0.1f;
// A stopped engine winds down from idle to rest in about a quarter of a second.
constexpr float kEngineSpinDownRPMPerSecond = 3000.0f;

float MoveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

bool Held(KeyId a, KeyId b) {
    return Input().KeyHeld(a) || Input().KeyHeld(b);
}

} // namespace

ResponseCurve VehicleController::DefaultTorqueCurve() {
    ResponseCurve curve;
    curve.AddKey(0.0f, 0.55f);
    curve.AddKey(0.55f, 1.0f);
    curve.AddKey(1.0f, 0.8f);
    return curve;
}

void VehicleController::Describe(TypeBuilder<VehicleController>& type) {
    type.Field("canControl", &VehicleController::canControl)
        .Field("gearRatios", &VehicleController::gearRatios)
        .Field("reverseGearRatio", &VehicleController::reverseGearRatio)
        .Field("finalDriveRatio", &VehicleController::finalDriveRatio)
        .Field("maxEngineTorque", &VehicleController::maxEngineTorque)
        .Field("torqueCurve", &VehicleController::torqueCurve)
        .Field("minEngineRPM", &VehicleController::minEngineRPM)
        .Field("maxEngineRPM", &VehicleController::maxEngineRPM)
        .Field("shiftUpRPM", &VehicleController::shiftUpRPM)
        .Field("shiftDownRPM", &VehicleController::shiftDownRPM)
        .Field("clutchEngageTime", &VehicleController::clutchEngageTime)
        .Field("mass", &VehicleController::mass)
        .Field("wheelRadius", &VehicleController::wheelRadius)
        .Field("dragCoefficient", &VehicleController::dragCoefficient)
        .Field("rollingResistance", &VehicleController::rollingResistance)
        .Field("brakeForce", &VehicleController::brakeForce)
        .Field("handbrakeForce", &VehicleController::handbrakeForce)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("wheelBase", &VehicleController::wheelBase)
        .Field("throttleResponse", &VehicleController::throttleResponse)
        .Field("brakeResponse", &VehicleController::brakeResponse)
        .Field("steerResponse", &VehicleController::steerResponse)
        .Field("wheels", &VehicleController::wheels)
        // The state is registered too, so that input scripts and saved scenes can read it; a
        // scene may set it as the car's starting state, and the model takes over from there.
        .Field("speed", &VehicleController::speed)
        .Field("engineRunning", &VehicleController::engineRunning)
        .Field("direction", &VehicleController::direction)
        .Field("currentGear", &VehicleController::currentGear)
        .Field("throttleInput", &VehicleController::throttleInput)
        .Field("brakeInput", &VehicleController::brakeInput)
        .Field("clutchInput", &VehicleController::clutchInput)
        .Field("handbrakeInput", &VehicleController::handbrakeInput)
        .Field("steerInput", &VehicleController::steerInput)
        .Field("engineRPM", &VehicleController::engineRPM)
        .Operation("StartEngine", &VehicleController::StartEngine)
        .Operation("StopEngine", &VehicleController::StopEngine)
        .Operation("KillOrStartEngine", &VehicleController::KillOrStartEngine);
}

void VehicleController::StartEngine() {
    if (engineRunning) {
        return;
    }
    engineRunning = true;
    engineRPM = std::max(engineRPM, minEngineRPM);
}

void VehicleController::StopEngine() {
    engineRunning = false;
}

void VehicleController::KillOrStartEngine() {
    if (engineRunning) {
        StopEngine();
    } else {
        StartEngine();
    }
}

void VehicleController::OnStart() {
    if (gearRatios.empty()) {
        DiagnosticLog::Error("VehicleController has no gear ratios: the car can only reverse", this);
    }
}

void VehicleController::OnFrame() {
    // A key press lasts one frame, while a frame may hold no physics step or several: the engine key
    // is read here so that each press toggles exactly once.
    if (canControl && Input().KeyPressed(KeyId::E)) {
        KillOrStartEngine();
    }
}

void VehicleController::OnPhysicsStep() {
    const float dt = Clock().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    const DriverControls controls = ReadControls();
    SelectDirection(controls);
    FollowControls(controls, dt);
    shiftClutch_ = clutchEngageTime > 0.0f ? std::max(0.0f, shiftClutch_ - dt / clutchEngageTime) : 0.0f;
    Accelerate(dt);
    ShiftGears();
    // After the shift, so that the engine speed and the clutch reported go with the gear and speed.
    UpdateClutchAndEngine(dt);
    Move(dt);
    FollowGround();

    speed = std::fabs(velocity_) * kMetresPerSecondToKmh;
    if (reverse_) {
        direction = -1;
    } else {
        direction = velocity_ * kMetresPerSecondToKmh > kStandstillKmh ? 1 : 0;
    }
}

VehicleController::DriverControls VehicleController::ReadControls() const {
    DriverControls controls;
    if (!canControl) {
        return controls;
    }
    const HeldVehicleControls touch = VehicleTouchButton::HeldControls();
    controls.go = Held(KeyId::W, KeyId::UpArrow) || IsHeld(touch, VehicleControl::Throttle);
    controls.back = Held(KeyId::S, KeyId::DownArrow) || IsHeld(touch, VehicleControl::Brake);
    const bool left = Held(KeyId::A, KeyId::LeftArrow) || IsHeld(touch, VehicleControl::Left);
    const bool right = Held(KeyId::D, KeyId::RightArrow) || IsHeld(touch, VehicleControl::Right);
    controls.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    controls.handbrake = Input().KeyHeld(KeyId::Space) || IsHeld(touch, VehicleControl::Handbrake);
    return controls;
}

void VehicleController::SelectDirection(const DriverControls& controls) {
    // Like an automatic's selector moved by the pedals: holding only the brake at a standstill
    // selects reverse, holding only the throttle at a standstill selects drive again.
    const bool standing = std::fabs(velocity_) * kMetresPerSecondToKmh < kSelectorKmh;
    if (!engineRunning || !standing) {
        return;
    }
    if (!reverse_ && controls.back && !controls.go) {
        reverse_ = true;
        currentGear = 0;
    } else if (reverse_ && controls.go && !controls.back) {
        reverse_ = false;
        currentGear = 0;
    }
}

void VehicleController::FollowControls(const DriverControls& controls, float dt) {
    // In reverse the pedals swap roles: the back pedal drives the car backwards.
    const bool throttle = reverse_ ? controls.back : controls.go;
    const bool brake = reverse_ ? controls.go : controls.back;
    throttleInput = MoveTowards(throttleInput, throttle ? 1.0f : 0.0f, throttleResponse * dt);
    brakeInput = MoveTowards(brakeInput, brake ? 1.0f : 0.0f, brakeResponse * dt);
    steerInput = MoveTowards(steerInput, controls.steer, steerResponse * dt);
    handbrakeInput = controls.handbrake ? 1.0f : 0.0f;
}

float VehicleController::TotalRatio() const {
    if (reverse_) {
        return reverseGearRatio * finalDriveRatio;
    }
    if (gearRatios.empty()) {
        return 0.0f;
    }
    const auto gear =
        static_cast<std::size_t>(std::clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1));
    return gearRatios[gear] * finalDriveRatio;
}

float VehicleController::WheelRPM() const {
    if (wheelRadius <= 0.0f) {
        return 0.0f;
    }
    return std::fabs(velocity_) / wheelRadius * TotalRatio() * kRadiansPerSecondToRPM;
}

void VehicleController::UpdateClutchAndEngine(float dt) {
    if (!engineRunning) {
        clutchInput = shiftClutch_;
        engineRPM = MoveTowards(engineRPM, 0.0f, kEngineSpinDownRPMPerSecond * dt);
        return;
    }
    const float wheelRPM = WheelRPM();
    // Pulling away the clutch slips until the wheels turn the engine at idle; the slipping clutch
    // still carries the engine's torque, and the engine revs up with the throttle meanwhile.
    const float slip = minEngineRPM > 0.0f ? std::clamp(1.0f - wheelRPM / minEngineRPM, 0.0f, 1.0f) : 0.0f;
    clutchInput = std::max(shiftClutch_, slip);
    const float launchRPM = minEngineRPM + slip * throttleInput * 0.5f * (maxEngineRPM - minEngineRPM);
    engineRPM = std::min(std::max(wheelRPM, launchRPM), maxEngineRPM);
}

void VehicleController::Accelerate(float dt) {
    if (mass <= 0.0f) {
        return;
    }
    float driveForce = 0.0f;
    if (engineRunning && engineRPM < maxEngineRPM && wheelRadius > 0.0f && maxEngineRPM > 0.0f) {
        const float torque = maxEngineTorque * torqueCurve.Evaluate(engineRPM / maxEngineRPM) * throttleInput;
        driveForce = torque * TotalRatio() / wheelRadius * (1.0f - shiftClutch_);
    }
    velocity_ += (reverse_ ? -driveForce : driveForce) / mass * dt;

    // Drag, rolling resistance and the brakes only ever slow the car down to a stop.
    const float v = std::fabs(velocity_);
    const float resistance = dragCoefficient * v * v + rollingResistance * v + brakeInput * brakeForce +
                             handbrakeInput * handbrakeForce;
    const float slowed = std::max(0.0f, v - resistance / mass * dt);
    velocity_ = std::copysign(slowed, velocity_);
}

void VehicleController::ShiftGears() {
    if (!engineRunning || reverse_ || gearRatios.empty() || shiftClutch_ > 0.0f) {
        return;
    }
    const int topGear = static_cast<int>(gearRatios.size()) - 1;
    currentGear = std::clamp(currentGear, 0, topGear);
    const float wheelRPM = WheelRPM();
    if (wheelRPM >= shiftUpRPM && currentGear < topGear) {
        ++currentGear;
        shiftClutch_ = 1.0f;
    } else if (wheelRPM < shiftDownRPM && currentGear > 0) {
        --currentGear;
        shiftClutch_ = 1.0f;
    }
}

void VehicleController::Move(float dt) {
    SceneNode& node = Node();
    if (wheelBase > 0.0f && steerInput != 0.0f) {
        const float steerRadians = steerInput * maxSteerAngle * std::numbers::pi_v<float> / 180.0f;
        const float yawRadians = velocity_ * std::tan(steerRadians) / wheelBase * dt;
        node.Rotate({0.0f, yawRadians * 180.0f / std::numbers::pi_v<float>, 0.0f});
    }
    node.TranslateWorld(node.forward() * (velocity_ * dt));
}

std::optional<float> VehicleController::GroundHeightUnder(Vec3 point) const {
    if (groundProbe_) {
        return groundProbe_(point);
    }
    // Looked for from a little above the point, so a car that sank into a slope still finds it.
    constexpr float kProbeLift = 2.0f;
    constexpr float kProbeReach = 50.0f;
    RayHit hit;
    if (CastRay(point + WorldUp * kProbeLift, -WorldUp, hit, kProbeReach)) {
        return hit.point.y;
    }
    return std::nullopt;
}

void VehicleController::FollowGround() {
    SceneNode& node = Node();
    const Vec3 rootPosition = node.position();
    float sum = 0.0f;
    int found = 0;
    // Each wheel asks for the height of the root that puts it where it belongs: a physics wheel's
    // mount stands its radius plus its suspension distance above the ground, any other wheel
    // object keeps its own height above the ground.
    auto sample = [&](Vec3 point, float mountHeight) {
        if (const std::optional<float> ground = GroundHeightUnder(point)) {
            sum += *ground + mountHeight - (point.y - rootPosition.y);
            ++found;
        }
    };
    bool anyWheel = false;
    for (const Ref<SceneObject>& wheel : wheels) {
        if (SceneObject* object = wheel.Get()) {
            anyWheel = true;
            const Vec3 point = object->Node().position();
            const PhysicsWheel* physicsWheel = object->FindComponent<PhysicsWheel>();
            const float mountHeight = physicsWheel != nullptr && physicsWheel->enabled()
                                          ? physicsWheel->radius + physicsWheel->suspensionDistance
                                          : point.y - rootPosition.y;
            sample(point, mountHeight);
        }
    }
    if (!anyWheel) {
        sample(rootPosition, 0.0f);
    }
    if (found > 0) {
        Vec3 position = rootPosition;
        position.y = sum / static_cast<float>(found);
        node.SetPosition(position);
    }
}

GARAGE_REGISTER_COMPONENT(VehicleController)
