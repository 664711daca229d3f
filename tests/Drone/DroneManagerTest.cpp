/*
 * Checks how drone mode is switched on and off: entering and leaving go through the manager's
 * static calls or the button component, and the outcome is read from the drone, the canvas and a
 * log of events. The state event links the parts: the manager switches its objects, then raises
 * it, and the canvas groups set their alpha in response. State components join that event as they
 * are enabled, so the result depends on which objects are active when it is raised. The last test
 * builds its own world from templates to check load order.
 */
#include "Drone/DroneManager.h"

#include "Drone/DroneCanvasState.h"
#include "Drone/DroneManagerState.h"
#include "platform/render/ViewCamera.h"
#include "platform/ui/UiGroup.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"
#include "tests/Drone/DroneFixture.h"

#include <glm/geometric.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using Ovrin::Drone::DroneCanvasState;
using Ovrin::Drone::DroneManager;
using Ovrin::Drone::DroneManagerState;

class DroneManagerTest : public DroneFixture {
protected:
    DroneManagerTest() {
        // The listener notes the active state of both objects at the moment of the event, not
        // after the call returns, so the text also records whether the switching came before it.
        manager.OnStateChanged.AddListener([this](bool state) {
            calls.push_back(std::string(state ? "true" : "false") + " drone " +
                            (droneObject.activeSelf() ? "on" : "off") + " canvas " +
                            (canvasObject.activeSelf() ? "on" : "off"));
        });
    }

    /// A canvas group that follows the mode, on its own object or on the given one.
    UiGroup& Group(bool forDrone, SceneObject* on = nullptr) {
        // On an object that is off, such as the control canvas, the state component is attached
        // without being enabled and begins to listen only when that object comes on.
        SceneObject& object =
            on != nullptr ? *on : CreateSceneObject(forDrone ? "DroneGroup" : "DrivingGroup");
        UiGroup& group = object.AttachComponent<UiGroup>();
        auto& state = object.AttachComponent<DroneCanvasState>();
        state._isForDrone = forDrone;
        state._canvasGroup = &group;
        return group;
    }

    std::vector<std::string> calls;
};

TEST_F(DroneManagerTest, StartPointIsAboveTheCarElseAtTheMainCamera) {
    SceneObject& cameraObject = CreateSceneObject("Main Camera");
    cameraObject.Node().SetPosition(Vec3(1.0f, 3.0f, -8.0f));
    cameraObject.AttachComponent<ViewCamera>().isMainCamera = true;
    SceneObject& enter = CreateSceneObject("Enter");
    auto& buttons = enter.AttachComponent<DroneManagerState>();

    buttons.Enable();
    EXPECT_NEAR(glm::distance(droneObject.Node().position(), Vec3(1.0f, 3.0f, -8.0f)), 0.0f, 1e-5f)
        << "no car: at the main camera";

    SceneObject& carObject = CreateSceneObject("Car");
    carObject.Node().SetPosition(Vec3(10.0f, 0.0f, 5.0f));
    VehicleSceneManager::Instance().RegisterPlayerVehicle(carObject.AttachComponent<VehicleController>());
    buttons.Enable();
    EXPECT_NEAR(glm::distance(droneObject.Node().position(), Vec3(10.0f, 4.0f, 5.0f)), 0.0f, 1e-5f);
    // No frame runs between entering and this check, so the body has to move at once together with
    // the node. The height is the car's 0 plus 4.
    EXPECT_NEAR(glm::distance(body.position(), Vec3(10.0f, 4.0f, 5.0f)), 0.0f, 1e-5f) << "the body goes too";
    EXPECT_EQ(calls.size(), 2u) << "entering again while on raises the event again";
}

TEST_F(DroneManagerTest, EnteringAndLeavingSwitchTheDroneAndCanvasBeforeTheEvent) {
    Frames(3);
    EXPECT_TRUE(calls.empty()) << "nothing is raised at scene start";
    SceneObject& leave = CreateSceneObject("Leave");
    DroneManager::Enable(Vec3(0.0f, 4.0f, 0.0f));
    leave.AttachComponent<DroneManagerState>().Disable();
    // Had the event come before the switching, the entries would read "true drone off canvas off"
    // and "false drone on canvas on".
    EXPECT_EQ(calls, (std::vector<std::string>{"true drone on canvas on", "false drone off canvas off"}));
}

TEST_F(DroneManagerTest, TheLastManagerCreatedIsTheInstanceAndAGoneOneIsNone) {
    EXPECT_EQ(DroneManager::instance(), &manager);
    SceneObject& second = CreateSceneObject("Second");
    auto& newer = second.AttachComponent<DroneManager>();
    EXPECT_EQ(DroneManager::instance(), &newer);
    DestroyObject(second);
    Frames(1);
    // The first manager still exists here, yet the instance does not fall back to it, which is why
    // the Enable below leaves its drone off.
    EXPECT_EQ(DroneManager::instance(), nullptr);
    DroneManager::Enable(Vec3(0.0f)); // without an instance: nothing happens
    EXPECT_FALSE(droneObject.activeSelf());
}

TEST_F(DroneManagerTest, SettersReachTheLensAndTheDrone) {
    struct Case {
        const char* name;
        std::function<void(float)> set;
        float value;
        // Points at the live field, so the comparison sees the value as it is after the setter has
        // run.
        const float* read;
        float expected;
    };
    // SetSpeed and SetMoveSpeed end in the same acceleration field; the different values, 80 and
    // then 30, keep the second from passing on what the first left behind. Tilt changes sign on
    // its way to the lens.
    const Case cases[] = {
        {"SetFoV", [this](float v) { manager.SetFoV(v); }, 140.0f, &rig.lens.fieldOfView,
         140.0f}, // not limited
        {"SetTilt", [this](float v) { manager.SetTilt(v); }, 15.0f, &rig.lens.roll, -15.0f},
        {"SetSpeed", [this](float v) { manager.SetSpeed(v); }, 80.0f, &controller.acceleration, 80.0f},
        {"SetMoveSpeed", [this](float v) { controls.SetMoveSpeed(v); }, 30.0f, &controller.acceleration,
         30.0f},
        {"SetLookSensivity", [this](float v) { controls.SetLookSensivity(v); }, 1.5f, &input.lookSensivity,
         1.5f},
    };
    for (const Case& c : cases) {
        c.set(c.value);
        EXPECT_FLOAT_EQ(*c.read, c.expected) << c.name;
    }
}

TEST_F(DroneManagerTest, TiltRollsTheViewOfTheDrivenCamera) {
    SceneObject& cameraObject = CreateSceneObject("Main Camera");
    ViewCamera& camera = cameraObject.AttachComponent<ViewCamera>();
    camera.isMainCamera = true;
    DroneManager::Enable(Vec3(0.0f, 4.0f, 0.0f));
    manager.SetTilt(15.0f);
    // The lens roll reaches the scene camera during a frame, so one has to run before its angle is
    // read.
    Frames(1);
    EXPECT_NEAR(cameraObject.Node().eulerAngles().z, 360.0f - 15.0f, 0.01f);
}

TEST_F(DroneManagerTest, CanvasGroupsOfBothModesFollowTheStateEvent) {
    UiGroup& driving = Group(false);
    UiGroup& drone = Group(true);
    UiGroup& controlCanvas = Group(true, &canvasObject); // on the control canvas, off until entering
    // Starts at 0 so that the 1 expected after entering has to come from the event.
    controlCanvas.alpha = 0.0f;

    DroneManager::Enable(Vec3(0.0f));
    EXPECT_EQ(driving.alpha, 0.0f);
    EXPECT_EQ(drone.alpha, 1.0f);
    EXPECT_EQ(controlCanvas.alpha, 1.0f) << "it subscribed as the canvas came on, before the event";

    DroneManager::Disable();
    EXPECT_EQ(driving.alpha, 1.0f);
    EXPECT_EQ(drone.alpha, 0.0f);
    EXPECT_EQ(controlCanvas.alpha, 1.0f) << "unsubscribed as the canvas went off: kept for next time";

    // A disabled state component does not listen.
    driving.Object().FindComponent<DroneCanvasState>()->SetEnabled(false);
    // A listening driving group would drop to 0 here; it keeps the 1 it got from the Disable
    // above.
    DroneManager::Enable(Vec3(0.0f));
    EXPECT_EQ(driving.alpha, 1.0f);
}

} // namespace

namespace {

TEST(DroneManagerOrderTest, AManagerLoadedAfterACanvasStateStillRegistersFirst) {
    Runtime runtime;
    World& world = World::Current();
    // Prepared as a scene is: the group's object comes first in load order.
    SceneObject& groupTemplate = world.CreateTemplate("Group");
    UiGroup& templateGroup = groupTemplate.AttachComponent<UiGroup>();
    auto& state = groupTemplate.AttachComponent<DroneCanvasState>();
    state._isForDrone = true;
    state._canvasGroup = &templateGroup;
    SceneObject& managerTemplate = world.CreateTemplate("Manager");
    managerTemplate.AttachComponent<DroneManager>();

    // The copies come back in the order given, so the group is roots[0]. Its state component has
    // to refer to the copied UiGroup, not the template's, for the final check to hold.
    const std::vector<SceneObject*> roots = world.InstantiateRoots({&groupTemplate, &managerTemplate});
    UiGroup& group = *roots[0]->FindComponent<UiGroup>();
    // Neither 0 nor 1, so a change shows that the event arrived. Disable raises it even though the
    // mode was never on, and a drone group then goes to 0.
    group.alpha = 0.5f;
    DroneManager::Disable();
    EXPECT_EQ(group.alpha, 0.0f) << "the state component found the manager when it was enabled";
}

} // namespace
