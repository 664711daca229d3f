/*
 * Drives the actions of one small asset with simulated keyboard and mouse input and checks their
 * values, phases and events. Input given to DeviceInput counts from the next Runtime::Step, which
 * also updates the enabled actions, so the tests feed input, call Frame() and then read. EventLog
 * turns the callbacks into a short string, so that order and values are compared together. The
 * fixture makes a new runtime and asset for each test, and nothing carries over.
 */
#include "platform/input/ControlAction.h"

#include "platform/input/ActionAsset.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/InputActionUpdater.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;

// Lazy and Eager share the space key but differ in initialStateCheck, so one key press shows both
// behaviours. Fire has a key and a mouse button, which lets a test shut out one device and keep
// the action.
constexpr const char* kDefinition = R"({"name": "Test", "maps": [
  {"name": "Play", "actions": [
     {"name": "Turn", "type": "Value", "initialStateCheck": true},
     {"name": "Fire", "type": "Button", "initialStateCheck": false},
     {"name": "Wheel", "type": "Value", "initialStateCheck": true},
     {"name": "Look", "type": "Value", "initialStateCheck": true},
     {"name": "Lazy", "type": "Value", "initialStateCheck": false},
     {"name": "Eager", "type": "Button", "initialStateCheck": true}],
   "bindings": [
     {"name": "1D Axis", "path": "1DAxis", "action": "Turn", "isComposite": true},
     {"name": "negative", "path": "<Keyboard>/3", "action": "Turn", "isPartOfComposite": true},
     {"name": "positive", "path": "<Keyboard>/4", "action": "Turn", "isPartOfComposite": true},
     {"path": "<Keyboard>/f", "action": "Fire"},
     {"path": "<Mouse>/leftButton", "action": "Fire"},
     {"path": "<Mouse>/scroll/y", "action": "Wheel"},
     {"path": "<Mouse>/delta", "action": "Look"},
     {"path": "<Keyboard>/space", "action": "Lazy"},
     {"path": "<Keyboard>/space", "action": "Eager"}]}]})";

// Records an action's events as "S", "P" and "C" with the value each carried.
struct EventLog {
    // The log's own address is the subscription key, so its removal leaves other subscribers of
    // the same action alone.
    explicit EventLog(ControlAction& watched) : action(watched) {
        action.started.Add({this}, [this](const ActionContext& c) { Note("S", c); });
        action.performed.Add({this}, [this](const ActionContext& c) { Note("P", c); });
        action.canceled.Add({this}, [this](const ActionContext& c) { Note("C", c); });
    }
    // The callbacks hold a pointer to this log, and the action lives on in the fixture's asset
    // after a test's local log is gone, so they have to be removed here.
    ~EventLog() {
        action.started.Remove({this});
        action.performed.Remove({this});
        action.canceled.Remove({this});
    }
    // A copy would have a different address from the one the callbacks and keys were made with.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    // Writes the x component rounded to a whole number, with a space between entries: a press that
    // starts and performs with 1.0 becomes "S1 P1".
    void Note(const char* what, const ActionContext& context) {
        events += (events.empty() ? "" : " ") + std::string(what) + std::to_string(std::lround(context.value.x));
    }
    // Returns what was noted since the last call and empties the log, so each comparison covers
    // only the frames in between.
    std::string Take() { return std::exchange(events, std::string()); }
    ControlAction& action;
    std::string events;
};

class ControlActionTest : public ::testing::Test {
protected:
    ControlActionTest() {
        std::string error;
        asset = ActionAsset::FromJson(kDefinition, error);
        // Fatal ASSERT macros contain a return and cannot be used in a constructor, so a failed
        // parse is only recorded here.
        EXPECT_NE(asset, nullptr) << error;
    }
    // The result is dereferenced unchecked, so the name must be one from the definition above.
    ControlAction& Action(const char* name) { return *asset->FindAction(name); }
    void Frame() { runtime.Step(kFrame); }

    // Members are built in this order and destroyed in reverse. The runtime has to come first
    // because input is taken from it, and the asset last so that it goes while the runtime still
    // exists.
    Runtime runtime;
    DeviceInput& input = runtime.Service<DeviceInput>();
    std::unique_ptr<ActionAsset> asset;
};

TEST_F(ControlActionTest, TheOneDimensionalAxisGivesZeroForBothSidesAndFollowsTheOneLeft) {
    asset->Enable();
    ControlAction& turn = Action("Turn");
    EventLog log(turn);
    // One frame's input: the presses are fed, then the releases, then the frame runs. The value
    // and events are those expected after it.
    struct Step {
        std::vector<KeyId> press;
        std::vector<KeyId> release;
        float value;
        std::string events;
    };
    // With both keys down, -1 and +1 add up to 0, which counts as letting go and cancels. In the
    // fifth step key 3 goes down and key 4 up within one frame, so the value passes from 1 to -1
    // without a frame at 0: the action stays active and only performs again.
    const std::vector<Step> steps = {
        {{KeyId::Alpha3}, {}, -1.0f, "S-1 P-1"},
        {{KeyId::Alpha4}, {}, 0.0f, "C0"},
        {{}, {KeyId::Alpha3}, 1.0f, "S1 P1"}, // releasing 3 gives +1 at once
        {{}, {}, 1.0f, ""},
        {{KeyId::Alpha3}, {KeyId::Alpha4}, -1.0f, "P-1"},
        {{}, {KeyId::Alpha3}, 0.0f, "C0"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (KeyId key : steps[i].press) {
            input.PressKey(key);
        }
        for (KeyId key : steps[i].release) {
            input.ReleaseKey(key);
        }
        Frame();
        EXPECT_EQ(turn.ReadValue<float>(), steps[i].value) << "step " << i;
        EXPECT_EQ(log.Take(), steps[i].events) << "step " << i;
    }
}

TEST_F(ControlActionTest, AButtonPerformsOncePerPressHoweverLongItIsHeld) {
    asset->Enable();
    ControlAction& fire = Action("Fire");
    EventLog log(fire);
    input.PressKey(KeyId::F);
    Frame();
    EXPECT_EQ(log.Take(), "S1 P1");
    EXPECT_TRUE(fire.IsPressed());
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(log.Take(), "") << "holding performs nothing more";
    input.ReleaseKey(KeyId::F);
    Frame();
    EXPECT_EQ(log.Take(), "C0");

    // Down and up before one frame is still a whole press; so is up and down again while held.
    input.PressKey(KeyId::F);
    input.ReleaseKey(KeyId::F);
    Frame();
    EXPECT_EQ(log.Take(), "S1 P1 C0");
    input.SetMouseButton(0, true);
    Frame();
    input.SetMouseButton(0, false);
    input.SetMouseButton(0, true);
    Frame();
    // Covers two frames, as the log was not emptied between them: "S1 P1" for the first press,
    // then "C0 S1 P1" for the release and new press fed together.
    EXPECT_EQ(log.Take(), "S1 P1 C0 S1 P1");
}

TEST_F(ControlActionTest, AControlActingAtEnableIsReportedOnlyWithTheInitialStateCheck) {
    input.PressKey(KeyId::Alpha4);
    input.PressKey(KeyId::F);
    input.PressKey(KeyId::Space);
    // This frame runs before the asset is enabled, so the keys are already held and give no new
    // press edge afterwards.
    Frame();
    asset->Enable();
    // Subscribing after Enable() is early enough: the initial check reports during the next frame,
    // not inside Enable() itself.
    EventLog fire(Action("Fire"));
    EventLog eager(Action("Eager"));
    Frame();
    EXPECT_EQ(Action("Turn").ReadValue<float>(), 1.0f) << "value with the check";
    EXPECT_EQ(Action("Lazy").ReadValue<float>(), 0.0f) << "value without the check";
    EXPECT_EQ(fire.Take(), "") << "button without the check";
    EXPECT_EQ(eager.Take(), "S1 P1") << "button with the check";

    // The held key counts again once it has come up and gone down.
    input.ReleaseKey(KeyId::F);
    input.ReleaseKey(KeyId::Space);
    Frame();
    EXPECT_EQ(fire.Take(), "");
    input.PressKey(KeyId::F);
    input.PressKey(KeyId::Space);
    Frame();
    EXPECT_EQ(fire.Take(), "S1 P1");
    EXPECT_EQ(Action("Lazy").ReadValue<float>(), 1.0f);
}

TEST_F(ControlActionTest, TheMouseGivesItsWheelAndMovementOfTheFrame) {
    asset->Enable();
    input.SetPointerPosition(Vec2(100.0f, 100.0f));
    Frame();
    input.SetPointerPosition(Vec2(112.0f, 95.0f));
    input.AddScroll(1.5f);
    Frame();
    // The movement is the difference of the two positions: 112 - 100 = 12 and 95 - 100 = -5.
    EXPECT_EQ(Action("Look").ReadValue<Vec2>(), Vec2(12.0f, -5.0f));
    EXPECT_EQ(Action("Wheel").ReadValue<float>(), 1.5f);
    // A frame without mouse input brings both values back to zero, and the action returns to
    // Waiting without being told to stop.
    Frame();
    EXPECT_EQ(Action("Look").ReadValue<Vec2>(), Vec2(0.0f));
    EXPECT_EQ(Action("Wheel").ReadValue<float>(), 0.0f);
    EXPECT_EQ(Action("Look").phase(), ActionPhase::Waiting);
}

TEST_F(ControlActionTest, DisablingCancelsWhatActsAndStopsTheUpdates) {
    asset->Enable();
    // One entry for each of the six actions in the definition; enabling is what adds them to the
    // updater.
    EXPECT_EQ(runtime.Service<InputActionUpdater>().Count(), 6u);
    ControlAction& fire = Action("Fire");
    EventLog log(fire);
    input.PressKey(KeyId::F);
    Frame();
    log.Take();
    asset->FindMap("Play")->Disable();
    // No frame has run since Disable(), so the cancel is raised inside that call.
    EXPECT_EQ(log.Take(), "C0");
    EXPECT_FALSE(asset->FindMap("Play")->enabled());
    EXPECT_EQ(runtime.Service<InputActionUpdater>().Count(), 0u);
    input.ReleaseKey(KeyId::F);
    input.PressKey(KeyId::Alpha4);
    Frame();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(Action("Turn").ReadValue<float>(), 0.0f);
}

TEST_F(ControlActionTest, ACallbackMayDisableItsOwnActionMidPress) {
    asset->Enable();
    ControlAction& fire = Action("Fire");
    EventLog log(fire);
    // The log subscribed first and therefore notes S1 before this callback disables the action.
    // The other way round, C0 would come before S1.
    fire.started.Add({this}, [&fire](const ActionContext&) { fire.Disable(); });
    input.PressKey(KeyId::F);
    Frame();
    EXPECT_EQ(log.Take(), "S1 C0") << "no performed after the action was switched off";
    EXPECT_FALSE(fire.enabled());
}

TEST_F(ControlActionTest, TheBindingMaskAndTheDeviceListLeaveOutBindings) {
    asset->Enable();
    asset->SetDevices(std::vector<std::string>{"Keyboard"});
    input.SetMouseButton(0, true);
    input.PressKey(KeyId::Alpha4);
    Frame();
    EXPECT_FALSE(Action("Fire").IsPressed()) << "the mouse is not in the list";
    EXPECT_EQ(Action("Turn").ReadValue<float>(), 1.0f);
    // Lifts the device list, so that the checks after the next frame depend on the mask alone.
    asset->SetDevices(std::nullopt);
    asset->SetBindingMask(BindingMask{std::string("<Keyboard>/3"), {}});
    Frame();
    EXPECT_FALSE(Action("Fire").IsPressed()) << "the mask keeps only key 3";
    // Key 4 is still held, but the mask leaves out its binding, and key 3, the one that remains,
    // is up.
    EXPECT_EQ(Action("Turn").ReadValue<float>(), 0.0f);
}

// Hears the mouse's pointer-down on a UI element and notes it in the same list as the action.
class DownProbe : public SceneComponent, public PointerDownHandler {
    GARAGE_COMPONENT(DownProbe, SceneComponent);

public:
    // Not owned. It must point to a living string before a pointer-down arrives, because the
    // handler writes through it.
    std::string* order = nullptr;
    void OnPointerDown(const PointerEventInfo&) override { *order += "ui "; }
};
void DownProbe::Describe(TypeBuilder<DownProbe>&) {}
GARAGE_REGISTER_COMPONENT(DownProbe)

TEST_F(ControlActionTest, ActionEventsComeBeforeTheUiHearsThePointers) {
    // The UI comes up first, the actions are enabled later: the order is still the frame's.
    CreateSceneObject("EventSystem").AttachComponent<UiEventSystem>();
    SceneObject& canvas = CreateSceneObject("Canvas");
    canvas.AttachComponent<UiCanvas>();
    SceneObject& button = CreateSceneObject("Button", &canvas.Node());
    // Far larger than needed, so that the pointer at (50, 50) lands on the button.
    button.AttachComponent<UiRect>().size = Vec2(10000.0f, 10000.0f);
    button.AttachComponent<UiImage>();
    std::string order;
    button.AttachComponent<DownProbe>().order = &order;
    Frame();
    asset->Enable();
    Action("Fire").performed.Add({this}, [&order](const ActionContext&) { order += "action "; });
    input.SetPointerPosition(Vec2(50.0f, 50.0f));
    // Position and press are fed for the same frame, so the action and the UI both react within
    // one step and the string shows their order in it.
    input.SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(order, "action ui ");
    // The callback refers to the local string, while the asset lives until the fixture is
    // destroyed, so it is removed before the string goes out of scope.
    Action("Fire").performed.Remove({this});
}

TEST_F(ControlActionTest, AnActionOutlivingItsRuntimeIsNoLongerUpdated) {
    // A second runtime, created while the fixture's own is alive. The asset enabled next belongs
    // to this one, which shows when its destruction disables the asset.
    auto other = std::make_unique<Runtime>();
    std::string error;
    auto kept = ActionAsset::FromJson(kDefinition, error);
    kept->Enable();
    EXPECT_TRUE(kept->enabled());
    other.reset();
    EXPECT_FALSE(kept->enabled());
    kept.reset(); // and its destruction touches nothing of the runtime that is gone
}

} // namespace
