/*
 * Steers a wheel model by touch and by tilt and checks both the angle the component reports and
 * the pose of the model. The fixture puts a controller on the car, the component on an interior
 * object below it and the model below that, so one step carries the input through to the model's z
 * rotation. The reported angle is not wrapped to one turn, and the wheel takes the shorter way to
 * its aim. Expected values therefore depend on where the wheel came from, not on the input alone.
 */
#include "vehicle/cockpit/MobileSteeringWheel.h"

#include "tests/support/ComponentFields.h"
#include "tests/support/ParkedController.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Screen.h"
#include "platform/math/Rotation.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TemplateFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// With the default smoothness of 5, a frame this long moves the wheel all the way at once.
constexpr float kWholeStep = 0.2f;

class MobileSteeringWheelTest : public ::testing::Test {
protected:
    MobileSteeringWheelTest() {
        // With a width of 200 the middle is at 100, so a touch at x aims at (x - 100) / 100 * 540
        // degrees by default: 125 gives 135, and 150 gives 270.
        SetScreenSize(200, 100);
        AttachParkedController(car);
        // The model's rest pose is replaced, not added to.
        model.Node().localRotation = RotationFromEuler(10.0f, 0.0f, 0.0f);
    }

    // The touch stays down over the following frames until a test changes it, so one call is
    // enough before many steps.
    void Touch(float x) { Input().SetTouch(0, {x, 50.0f}); }
    void Tilt(float x) {
        Input().SetTiltSensorPresent(true);
        Input().SetTilt({x, 0.0f, 0.0f});
    }
    // At the default smoothness each frame covers 5 / 60, a twelfth, of what remains. After 300
    // frames the rest is far below the tolerance of a hundredth of a degree.
    void Settle(int frames = 300) { runtime.StepFrames(frames, kFrame); }

    Runtime runtime;
    SceneObject& car = CreateSceneObject("Car");
    SceneObject& interior = CreateSceneObject("Interior", &car.Node());
    MobileSteeringWheel& wheel = interior.AttachComponent<MobileSteeringWheel>();
    // The model is made after the component is attached but before the first frame, in time for
    // the search by name at start.
    SceneObject& model = CreateSceneObject("SteeringWheel", &interior.Node());
};

TEST_F(MobileSteeringWheelTest, ATouchAimsByItsPlaceAcrossTheScreenAndSettlesOnTheNearestEqualAngle) {
    struct Case {
        float x;
        float settled;
    };
    const Case cases[] = {
        {200.0f, 180.0f}, // right edge: 540 is a turn and a half away, so the wheel stops at 180
        {0.0f, 180.0f},   // left edge: -540 is exactly half a turn away, and the tie goes positive
        {100.0f, 0.0f},   // the middle
        {150.0f, -90.0f}, // 270 is closer the other way round
        {125.0f, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Each case gets a new runtime and a wheel at 0, because the angle it settles on depends
        // on the angle it starts from.
        Runtime run;
        SetScreenSize(200, 100);
        SceneObject& car2 = CreateSceneObject("Car");
        AttachParkedController(car2);
        // Here the component sits on the car's own object, while the fixture has it on a child;
        // both arrangements find the controller.
        auto& wheel2 = car2.AttachComponent<MobileSteeringWheel>();
        SceneObject& model2 = CreateSceneObject("SteeringWheel", &car2.Node());
        Input().SetTouch(0, {c.x, 10.0f});
        run.StepFrames(300, kFrame);
        EXPECT_NEAR(wheel2.CurrentRotation(), c.settled, 1e-2f);
        EXPECT_LT(AngleBetween(model2.Node().localRotation, RotationFromEuler(0.0f, 0.0f, c.settled)), 1e-2f);
    }
}

TEST_F(MobileSteeringWheelTest, AnExactHalfTurnGoesThePositiveWay) {
    Touch(0.0f); // target -540
    runtime.Step(kWholeStep);
    EXPECT_FLOAT_EQ(wheel.CurrentRotation(), 180.0f);
    EXPECT_LT(AngleBetween(model.Node().localRotation, RotationFromEuler(0.0f, 0.0f, 180.0f)), 1e-3f);

    // Each frame moves by the frame's share of the remaining difference.
    Touch(100.0f); // target 0: 180 away again, so the wheel carries on to 360
    // Half of the remaining way is covered in each of these frames: 180 + 90 = 270, then 270 + 45
    // = 315 on the way to 360.
    runtime.Step(0.1f);
    EXPECT_FLOAT_EQ(wheel.CurrentRotation(), 270.0f);
    runtime.Step(0.1f);
    EXPECT_FLOAT_EQ(wheel.CurrentRotation(), 315.0f);
}

TEST_F(MobileSteeringWheelTest, OnlyTheFirstFingerSteersAndATouchOverridesTheTilt) {
    Tilt(1.0f);
    Touch(125.0f);
    // The tilt alone would aim at 540 and the second finger at -540, both of which bring the wheel
    // to 180. Only the first finger's place gives 135.
    Input().SetTouch(1, {0.0f, 10.0f});
    runtime.Step(kWholeStep);
    EXPECT_FLOAT_EQ(wheel.CurrentRotation(), 135.0f);
}

TEST_F(MobileSteeringWheelTest, ATiltGrowingSlowlyCarriesTheWheelContinuouslyBeyondAHalfTurn) {
    // Without a clamp on the input, a tilt of 1.5 aims at 810.
    float previous = 0.0f;
    // The aim grows by 810 / 900 = 0.9 degrees a frame and the wheel trails it by about 11 degrees
    // at most. The gap stays far below half a turn, so the shorter way is always forward and the
    // turns add up.
    for (int frame = 1; frame <= 900; ++frame) {
        Tilt(1.5f * static_cast<float>(frame) / 900.0f);
        runtime.Step(kFrame);
        EXPECT_GE(wheel.CurrentRotation(), previous);
        EXPECT_LT(wheel.CurrentRotation() - previous, 5.0f);
        previous = wheel.CurrentRotation();
    }
    Settle();
    EXPECT_NEAR(wheel.CurrentRotation(), 810.0f, 1e-2f);

    // A jump back by three quarters of a turn is a quarter turn forward the short way: the wheel
    // ends a whole turn beyond the new target.
    Tilt(1.0f);
    Settle();
    EXPECT_NEAR(wheel.CurrentRotation(), 900.0f, 1e-2f);
}

TEST_F(MobileSteeringWheelTest, WithoutTouchOrTiltTheWheelEasesToTheNearestWholeTurn) {
    // The aim has to creep up to 350, by about 1.2 degrees a frame. Set in one jump, it would be
    // 10 degrees away backwards and the wheel would settle at -10.
    for (int frame = 1; frame <= 300; ++frame) {
        Tilt(350.0f / 540.0f * static_cast<float>(frame) / 300.0f);
        runtime.Step(kFrame);
    }
    Settle();
    EXPECT_NEAR(wheel.CurrentRotation(), 350.0f, 1e-2f);

    // With no input left the aim is 0. From 350 that is 10 degrees ahead, so the wheel ends at 360
    // rather than unwinding.
    Input().SetTiltSensorPresent(false);
    Settle();
    EXPECT_NEAR(wheel.CurrentRotation(), 360.0f, 1e-2f);
}

TEST_F(MobileSteeringWheelTest, APausedGameLeavesTheWheelWhereItIs) {
    // A time scale of 0 gives the wheel no time to ease in, so it stays at exactly 0 although the
    // touch aims elsewhere.
    runtime.Clock().timeScale = 0.0f;
    Touch(200.0f);
    Settle(10);
    EXPECT_EQ(wheel.CurrentRotation(), 0.0f);
}

TEST_F(MobileSteeringWheelTest, AConfiguredModelAndSmoothnessAreUsed) {
    SceneObject& other = CreateSceneObject("Other");
    // The fields are set by name before the first frame, so the configured model is used and the
    // child called SteeringWheel keeps its pose.
    FieldOf<Ref<SceneObject>>(wheel, "steeringWheel") = &other;
    FieldOf<float>(wheel, "rotationSmoothness") = 2.5f;
    FieldOf<float>(wheel, "maxSteeringAngle") = 90.0f;
    Touch(200.0f);
    runtime.Step(0.2f); // half the way to 90
    EXPECT_FLOAT_EQ(wheel.CurrentRotation(), 45.0f);
    EXPECT_LT(AngleBetween(other.Node().localRotation, RotationFromEuler(0.0f, 0.0f, 45.0f)), 1e-3f);
    EXPECT_LT(AngleBetween(model.Node().localRotation, RotationFromEuler(10.0f, 0.0f, 0.0f)), 1e-3f);
}

TEST_F(MobileSteeringWheelTest, WithoutAModelOrACarItStaysStillAndNeverLooksAgain) {
    // The model is looked for among the direct children only.
    SceneObject& deepCar = CreateSceneObject("DeepCar");
    // This object has a car but its model lies one level too deep; the loose one below has a model
    // in reach but no car at start.
    AttachParkedController(deepCar);
    auto& noModel = deepCar.AttachComponent<MobileSteeringWheel>();
    SceneObject& nested = CreateSceneObject("Nested", &deepCar.Node());
    SceneObject& deepModel = CreateSceneObject("SteeringWheel", &nested.Node());

    SceneObject& loose = CreateSceneObject("Loose");
    auto& noCar = loose.AttachComponent<MobileSteeringWheel>();
    SceneObject& looseModel = CreateSceneObject("SteeringWheel", &loose.Node());

    Touch(200.0f);
    runtime.Step(kWholeStep);
    AttachParkedController(loose); // too late: found only at start
    Settle(10);
    EXPECT_EQ(noModel.CurrentRotation(), 0.0f);
    EXPECT_EQ(noCar.CurrentRotation(), 0.0f);
    EXPECT_EQ(deepModel.Node().localRotation, IdentityRotation());
    EXPECT_EQ(looseModel.Node().localRotation, IdentityRotation());
    // The fixture's complete wheel did turn under the same touch, so the stillness of the others
    // is not for want of input.
    EXPECT_NEAR(wheel.CurrentRotation(), 180.0f, 1e-2f);
}

TEST_F(MobileSteeringWheelTest, ARemovedCarStopsTheWheel) {
    Touch(150.0f);
    runtime.Step(0.1f);
    DestroyObject(*car.FindComponent<VehicleController>());
    runtime.Step(0.1f); // the car is still there until the end of this frame
    // Two half steps towards -90 leave the wheel at about -67.5. It still has some way to go, so
    // standing still afterwards means it stopped, not that it arrived.
    const float reached = wheel.CurrentRotation();
    Settle(10);
    EXPECT_EQ(wheel.CurrentRotation(), reached);
}

TEST_F(MobileSteeringWheelTest, ACarTemplateConfiguresTheCockpitFromTheFile) {
    TempFolder folder;
    // Objects are named by paths that begin at the template's root. The rim is neither a direct
    // child of the cockpit nor called SteeringWheel, so only the configured path can lead to it.
    const char* json = R"({
        "name": "Car",
        "components": [
            {"type": "VehicleController", "enabled": false},
            {"type": "PedalsController", "gasPedal": "Car/Pedals/Gas", "brakePedal": "Car/Pedals/Brake",
             "clutchPedal": "Car/Pedals/Clutch", "gasPressedRotation": [-25, 0, 0], "moveSpeed": 6, "isAutomatic": true},
            {"type": "HandbrakeLever", "handbrakeLever": "Car/Handbrake", "raisedRotation": [35, 0, 0], "moveSpeed": 4}
        ],
        "children": [
            {"name": "Cockpit", "components": [
                {"type": "MobileSteeringWheel", "steeringWheel": "Car/Cockpit/Column/Rim", "maxSteeringAngle": 90,
                 "rotationSmoothness": 5}],
             "children": [{"name": "Column", "children": [{"name": "Rim"}]}]},
            {"name": "Pedals", "children": [{"name": "Gas"}, {"name": "Brake"}, {"name": "Clutch"}]},
            {"name": "Handbrake"}
        ]
    })";
    std::string error;
    SceneObject* carTemplate = LoadTemplateFile(folder, runtime, "Car", json, error);
    ASSERT_NE(carTemplate, nullptr) << error;
    // The copy is what gets stepped, so its reference must lead to the rim inside the copy.
    SceneObject& copy = CloneObject(*carTemplate);
    auto* copyWheel = copy.Node().FindChild("Cockpit")->Object().FindComponent<MobileSteeringWheel>();
    ASSERT_NE(copyWheel, nullptr);
    Touch(200.0f);
    runtime.Step(kWholeStep);
    // The right edge aims at the full 90 from the file, and 0.2 * 5 covers the whole way in one
    // frame.
    EXPECT_FLOAT_EQ(copyWheel->CurrentRotation(), 90.0f);
    EXPECT_LT(AngleBetween(copy.Node().FindChild("Cockpit/Column/Rim")->localRotation,
                           RotationFromEuler(0.0f, 0.0f, 90.0f)),
              1e-3f);
}

} // namespace
