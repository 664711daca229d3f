#include "vehicle/cockpit/MobileSteeringWheel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Screen.h"
#include "platform/math/Rotation.h"
#include "platform/time/FrameClock.h"
#include "platform/vehicle_package/VehicleController.h"

#include <algorithm>
#include <cmath>

void MobileSteeringWheel::Describe(TypeBuilder<MobileSteeringWheel>& type) {
    type.Field("steeringWheel", &MobileSteeringWheel::steeringWheel)
        .Field("maxSteeringAngle", &MobileSteeringWheel::maxSteeringAngle)
        .Field("rotationSmoothness", &MobileSteeringWheel::rotationSmoothness)
        .Field("carController", &MobileSteeringWheel::carController);
}
GARAGE_REGISTER_COMPONENT(MobileSteeringWheel)

void MobileSteeringWheel::OnStart() {
    if (!IsAlive(steeringWheel)) {
        if (SceneNode* child = Node().FindChild("SteeringWheel")) {
            steeringWheel = &child->Object();
        }
    }
    if (!IsAlive(carController)) {
        carController = Object().FindComponentInParents<VehicleController>();
    }
}

void MobileSteeringWheel::OnFrame() {
    // Neither reference is looked up again: a wheel that lost its model or its car stays still.
    SceneObject* wheel = steeringWheel.Get();
    if (wheel == nullptr || !IsAlive(carController)) {
        return;
    }
    const float target = SteeringInput() * maxSteeringAngle;

    // The signed difference to the target folded into (-180, 180], so the wheel takes the shorter
    // way round; the clamp catches the rounding of floor for differences just below a whole turn.
    float difference = target - currentRotation;
    difference = std::clamp(difference - std::floor(difference / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (difference > 180.0f) {
        difference -= 360.0f;
    }
    currentRotation += difference * std::clamp(Clock().deltaTime * rotationSmoothness, 0.0f, 1.0f);
    wheel->Node().localRotation = RotationFromEuler(0.0f, 0.0f, currentRotation);
}

float MobileSteeringWheel::SteeringInput() const {
    const DeviceInput& input = Input();
    if (input.touchCount() > 0) {
        // Any finger counts, also one resting on an on-screen button; only the first one steers.
        const float x = input.GetTouch(0).position.x;
        return x / static_cast<float>(ScreenWidth()) * 2.0f - 1.0f;
    }
    if (input.hasTiltSensor()) {
        return input.tilt().x;
    }
    return 0.0f;
}
