#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/ResponseCurve.h"
#include "platform/math/Vector.h"
#include "platform/vehicle_package/VehicleControl.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class SceneObject;

/// The controller of one car: turns the driver's controls into speed, engine speed, an automatic
/// gear and a direction, and moves the car's node. It sits on the car's root object.
///
/// Driving controls, read only while `canControl` is true:
///   W or UpArrow       throttle (brake while reversing)
///   S or DownArrow     brake; held at a standstill it engages reverse, then it is the throttle
///   A or LeftArrow     steer left;  D or RightArrow steer right
///   Space              handbrake
///   E                  engine start and stop
/// and the scene's held VehicleTouchButtons, which add to the keys.
///
/// The model is small and deterministic, stepped once per fixed physics step: the pedals and the
/// steering move toward the held controls at their response rates; the engine's torque (a curve
/// over engine speed) goes through the current gear and the final drive to the driven wheels; air
/// drag, rolling resistance and the brakes slow the car down without ever pushing it backwards. The
/// gearbox shifts up at `shiftUpRPM` and down below `shiftDownRPM`, the clutch opening on every
/// shift and closing again over `clutchEngageTime`, and slipping while pulling away until the wheels
/// turn the engine at idle. With the engine off the pedals still move but nothing drives the car.
///
/// For now the car is kinematic: it moves its own node along its forward axis and turns with the
/// steering about its up axis (a bicycle model over `wheelBase`); its height follows the ground
/// probe under its `wheels`, or stays as it is without one. The physics wheels take over the ground
/// contact once the car stands on the physics world.
///
/// The state fields are written by the model in every physics step; behaviours only read them.
/// A test that wants a car in a given state sets them and disables the component, so that the
/// model leaves them alone.
class VehicleController : public SceneComponent {
    GARAGE_COMPONENT(VehicleController, SceneComponent);

public:
    /// The torque curve a new controller has: fraction of `maxEngineTorque` over engine speed as a
    /// fraction of `maxEngineRPM`.
    static ResponseCurve DefaultTorqueCurve();

    // --- Configured fields.

    /// True for the player's car: only then does it read the driving controls.
    bool canControl = false;
    /// Forward gear ratios, first gear first; with an empty list the car can only reverse.
    std::vector<float> gearRatios{3.6f, 2.19f, 1.41f, 1.12f, 0.93f, 0.78f};
    float reverseGearRatio = 3.4f;
    float finalDriveRatio = 3.9f;
    /// Peak engine torque, N·m.
    float maxEngineTorque = 320.0f;
    /// Fraction of the peak torque over engineRPM / maxEngineRPM.
    ResponseCurve torqueCurve = DefaultTorqueCurve();
    /// Idle speed, rpm.
    float minEngineRPM = 800.0f;
    /// Rev limit, rpm: no torque at or above it.
    float maxEngineRPM = 7000.0f;
    float shiftUpRPM = 6000.0f;
    float shiftDownRPM = 2500.0f;
    /// Seconds the clutch takes to close again after a shift.
    float clutchEngageTime = 0.3f;
    /// kg.
    float mass = 1400.0f;
    /// Radius of the driven wheels, m.
    float wheelRadius = 0.33f;
    /// Air drag, N per (m/s)².
    float dragCoefficient = 0.42f;
    /// Rolling resistance, N per m/s.
    float rollingResistance = 15.0f;
    /// Braking force with the brake fully pressed, N.
    float brakeForce = 10000.0f;
    /// Braking force of the pulled handbrake, N.
    float handbrakeForce = 5000.0f;
    /// Steering angle of the front wheels at full lock, degrees.
    float maxSteerAngle = 35.0f;
    /// Distance between the axles, m.
    float wheelBase = 2.6f;
    /// How fast the pedals and the steering follow the controls, in full travels per second.
    float throttleResponse = 5.0f;
    float brakeResponse = 6.0f;
    float steerResponse = 3.0f;
    /// The car's wheel objects, where the physics wheels sit; the ground probe is read under them.
    std::vector<Ref<SceneObject>> wheels;

    // --- State (written by the model; read only).

    /// km/h, never negative.
    float speed = 0.0f;
    bool engineRunning = false;
    /// -1 in reverse, 1 rolling forward in a forward gear, 0 otherwise (standing in a forward gear).
    int direction = 0;
    /// 0-based forward gear; 0 while in reverse.
    int currentGear = 0;
    /// Pedals and handbrake, 0..1; steering -1 (left) .. 1 (right).
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    /// 1 with the clutch fully open (shifting, or standing in gear), 0 fully closed.
    float clutchInput = 0.0f;
    float handbrakeInput = 0.0f;
    float steerInput = 0.0f;
    /// rpm; idle or above while the engine runs, spinning down to 0 once it stops.
    float engineRPM = 0.0f;

    /// Starts the engine (at idle); a running engine is left alone.
    void StartEngine();
    /// Stops the engine; the car rolls on and the brakes still work.
    void StopEngine();
    /// Stops a running engine, starts a stopped one.
    void KillOrStartEngine();

    /// Signed speed along the car's forward axis, m/s (negative while reversing).
    float forwardVelocity() const { return velocity_; }
    /// True while the reverse gear is engaged.
    bool inReverse() const { return reverse_; }

    /// Ground height under a world point, or none where there is no ground.
    using GroundProbe = std::function<std::optional<float>(Vec3)>;
    /// Where the car finds the ground; without a probe (the default) it keeps its height.
    void SetGroundProbe(GroundProbe probe) { groundProbe_ = std::move(probe); }

private:
    /// The pedal the driver presses to go (forward) and the one to slow down or back up.
    struct DriverControls {
        bool go = false;
        bool back = false;
        float steer = 0.0f;
        bool handbrake = false;
    };

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    DriverControls ReadControls() const;
    void SelectDirection(const DriverControls& controls);
    void FollowControls(const DriverControls& controls, float dt);
    float TotalRatio() const;
    float WheelRPM() const;
    void UpdateClutchAndEngine(float dt);
    void Accelerate(float dt);
    void ShiftGears();
    void Move(float dt);
    void FollowGround();

    float velocity_ = 0.0f;    // m/s along the forward axis
    bool reverse_ = false;     // reverse gear engaged
    float shiftClutch_ = 0.0f; // clutch opening left from the last shift, 1 at the shift
    GroundProbe groundProbe_;
};
