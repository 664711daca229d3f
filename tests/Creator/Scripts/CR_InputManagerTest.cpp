/*
 * Runs the input manager in its two modes and checks the record it fills each frame and the events
 * it raises. With keyboard and mouse the record follows the actions; with on-screen controls it
 * follows the canvas's joysticks, while key presses still raise events. The fixture builds the
 * data, canvas, manager and counter in that order and steps once, and each later change to a key,
 * pointer or joystick needs another step to show. The actions are shared and outlive the manager
 * that made them.
 */
#include "Creator/Scripts/CR_InputManager.h"

#include "Creator/Scripts/CR_InputActions.h"
#include "Creator/Scripts/CR_UI_Canvas.h"
#include "Creator/Scripts/CR_UI_Joystick.h"
#include "Creator/Scripts/InputEventCounter.h"
#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiRect.h"
#include "tests/Creator/Scripts/CreatorData.h"
#include "tests/support/KeyTaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;

// The creator's input in one of the two modes, with a canvas holding both joysticks (200 units
// wide, centred at the origin of a canvas drawn without a camera).
class CreatorInput {
public:
    explicit CreatorInput(bool mobileController, bool withRotateJoystick = true) : data(runtime, mobileController) {
        SceneObject& canvasObject = CreateSceneObject("CR_Canvas");
        // On a phone build the creator shows its joysticks; otherwise the canvas is switched off,
        // and the manager still finds it.
        canvasObject.SetActive(mobileController);
        canvas = &canvasObject.AttachComponent<CR_UI_Canvas>();
        canvas->mobileJoystick_Move = &Joystick("Move", canvasObject);
        if (withRotateJoystick) {
            canvas->mobileJoystick_Rotate = &Joystick("Rotate", canvasObject);
        }
        // No manager is placed in the scene; this first request makes one, with the canvas already
        // there to be found.
        manager = &CR_InputManager::Instance();
        counter = &CreateSceneObject("Counter").AttachComponent<InputEventCounter>();
        // This first step is what creates the actions. Keys pressed before it would have nothing
        // to act on.
        Frame();
    }

    CR_UI_Joystick& Joystick(const std::string& name, SceneObject& parent) {
        SceneObject& object = CreateSceneObject(name, &parent.Node());
        UiRect& rect = object.AttachComponent<UiRect>();
        rect.size = Vec2(200.0f, 200.0f);
        CR_UI_Joystick& joystick = object.AttachComponent<CR_UI_Joystick>();
        // The sprite sets the joystick's reach: at 200 units wide, a push of 50 from the centre
        // reads 0.5, and 300 is held at 1.
        joystick.backgroundSprite = &rect;
        return joystick;
    }

    // Drags a joystick as a finger would, `offset` pixels from its centre.
    static void Push(CR_UI_Joystick& joystick, Vec2 offset) {
        PointerEventInfo info;
        // The drag goes straight to the joystick with an absolute position, so it also works on a
        // canvas that is switched off.
        info.position = Vec2(joystick.backgroundSprite->position()) + offset;
        joystick.OnDrag(info);
    }

    void Frame() { runtime.Step(kFrame); }
    void Tap(KeyId key) { TapKey(runtime, key, kFrame); }
    std::vector<int> Counts() const {
        return {counter->lmbPressed, counter->lmbCanceled, counter->placed,
                counter->destroyed,  counter->resetted,    counter->frozen};
    }

    // Declared first because the data and the device input below are both built from it; it is
    // also destroyed last.
    Runtime runtime;
    CreatorData data;
    DeviceInput& input = runtime.Service<DeviceInput>();
    CR_UI_Canvas* canvas = nullptr;
    CR_InputManager* manager = nullptr;
    InputEventCounter* counter = nullptr;
};

TEST(CR_InputManagerTest, AManagerIsMadeOnFirstUseAndTheActionsOnItsFirstFrame) {
    Runtime runtime;
    CreatorData data(runtime, false);
    CR_InputManager& manager = CR_InputManager::Instance();
    EXPECT_EQ(manager.Object().name, "CR_InputManager");
    // Asking for the manager is not enough to have actions. They stay null until a frame has run.
    EXPECT_EQ(CR_InputManager::Actions(), nullptr);
    runtime.Step(kFrame);
    ASSERT_NE(CR_InputManager::Actions(), nullptr);
    EXPECT_TRUE(CR_InputManager::Actions()->asset()->enabled());
}

TEST(CR_InputManagerTest, WithKeyboardAndMouseTheRecordFollowsTheActions) {
    CreatorInput creator(false);
    const CR_Inputs& inputs = creator.manager->inputs;
    creator.input.PressKey(KeyId::W);
    creator.input.PressKey(KeyId::S);
    creator.input.PressKey(KeyId::D);
    creator.input.PressKey(KeyId::E);
    creator.input.PressKey(KeyId::Alpha4);
    creator.input.PressKey(KeyId::Alpha1);
    creator.input.SetPointerPosition(Vec2(100.0f, 100.0f));
    // This frame fixes the pointer's starting point, so the next one reads the move from (100,
    // 100) to (90, 104) as (-10, 4).
    creator.Frame();
    creator.input.SetPointerPosition(Vec2(90.0f, 104.0f));
    creator.input.AddScroll(-2.0f);
    creator.Frame();
    EXPECT_EQ(inputs.verticalInput, 0.0f) << "W and S together";
    EXPECT_EQ(inputs.horizontalInput, 1.0f);
    EXPECT_EQ(inputs.elevationInput, 1.0f);
    EXPECT_EQ(inputs.mouseInput, Vec2(-10.0f, 4.0f));
    EXPECT_EQ(inputs.rotationXInput, 1.0f);
    EXPECT_EQ(inputs.rotationYInput, -1.0f);
    EXPECT_EQ(inputs.scrollInput, -2.0f);
    creator.input.ReleaseKey(KeyId::W);
    creator.Frame();
    EXPECT_EQ(inputs.verticalInput, -1.0f) << "only S";
    // Pointer movement and scroll belong to a single frame and fall back to 0 by themselves,
    // whereas a held key keeps its axis.
    EXPECT_EQ(inputs.mouseInput, Vec2(0.0f));
    EXPECT_EQ(inputs.scrollInput, 0.0f);

    // The joysticks are not read in this mode.
    CreatorInput::Push(*creator.canvas->mobileJoystick_Move, Vec2(300.0f, 0.0f));
    creator.Frame();
    EXPECT_EQ(inputs.horizontalInput, 1.0f);
    // D and the pushed joystick would both give 1, so only the 0 after D is released proves the
    // joystick is ignored.
    creator.input.ReleaseKey(KeyId::D);
    creator.Frame();
    EXPECT_EQ(inputs.horizontalInput, 0.0f);
}

TEST(CR_InputManagerTest, EachOfTheSixEventsIsRaisedOncePerPress) {
    CreatorInput creator(false);
    struct Case {
        KeyId key;
        std::vector<int> counts; // LMB down, LMB up, placed, destroyed, resetted, frozen
    };
    // The counter is never reset, so each row repeats the earlier totals and adds its own: F turns
    // only the third number to 1, and the mouse button raises both its down and its up event.
    const std::vector<Case> cases = {
        {KeyId::Mouse0, {1, 1, 0, 0, 0, 0}},    {KeyId::F, {1, 1, 1, 0, 0, 0}},
        {KeyId::Backspace, {1, 1, 1, 1, 0, 0}}, {KeyId::G, {1, 1, 1, 1, 1, 0}},
        {KeyId::Space, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        creator.input.PressKey(c.key);
        for (int frame = 0; frame < 20; ++frame) {
            creator.Frame(); // held for a while: still one event
        }
        creator.input.ReleaseKey(c.key);
        creator.Frame();
        EXPECT_EQ(creator.Counts(), c.counts) << KeyName(c.key);
    }
}

TEST(CR_InputManagerTest, APressWithNoSubscriberReachesNobodyAndIsNotKept) {
    CreatorInput creator(false);
    // A disabled counter hears nothing, so this tap is lost; enabling it again must not deliver
    // the press late.
    creator.counter->SetEnabled(false);
    creator.Tap(KeyId::F);
    creator.counter->SetEnabled(true);
    creator.Frame();
    EXPECT_EQ(creator.counter->placed, 0);
    creator.Tap(KeyId::F);
    EXPECT_EQ(creator.counter->placed, 1);
}

TEST(CR_InputManagerTest, ALaterManagerUsesTheActionsThatExistAndEachPressStillRaisesOnce) {
    CreatorInput creator(false);
    CR_InputActions* actions = CR_InputManager::Actions();
    DestroyObject(creator.manager->Object());
    creator.Frame();
    CR_InputManager& later = CR_InputManager::Instance();
    EXPECT_NE(&later, creator.manager);
    creator.Frame();
    EXPECT_EQ(CR_InputManager::Actions(), actions);
    creator.Tap(KeyId::Space);
    // The later manager takes over actions that are already wired to the events. Wiring them a
    // second time would count 2 here.
    EXPECT_EQ(creator.counter->frozen, 1);
    // The events go on without any manager at all.
    DestroyObject(later.Object());
    creator.Frame();
    creator.Tap(KeyId::Space);
    EXPECT_EQ(creator.counter->frozen, 2);
}

TEST(CR_InputManagerTest, WithOnScreenControlsTheJoysticksDriveTheRecord) {
    CreatorInput creator(true);
    const CR_Inputs& inputs = creator.manager->inputs;
    CreatorInput::Push(*creator.canvas->mobileJoystick_Move, Vec2(300.0f, 0.0f));
    CreatorInput::Push(*creator.canvas->mobileJoystick_Rotate, Vec2(0.0f, -50.0f));
    // Keys, pointer and scroll are all used as well, so the zeros below show that this mode leaves
    // them out of the record.
    creator.input.PressKey(KeyId::W);
    creator.input.PressKey(KeyId::E);
    creator.input.SetPointerPosition(Vec2(10.0f, 10.0f));
    creator.Frame();
    creator.input.SetPointerPosition(Vec2(40.0f, 10.0f));
    creator.input.AddScroll(3.0f);
    creator.Frame();
    EXPECT_EQ(inputs.horizontalInput, 1.0f) << "the move joystick pushed fully right";
    EXPECT_EQ(inputs.verticalInput, 0.0f);
    // The downward push of 50 out of 100 arrives as -0.5.
    EXPECT_EQ(inputs.rotationXInput, -0.5f) << "the rotate joystick's up-down turns about x";
    EXPECT_EQ(inputs.rotationYInput, 0.0f);
    EXPECT_EQ(inputs.elevationInput, 0.0f);
    EXPECT_EQ(inputs.mouseInput, Vec2(0.0f));
    EXPECT_EQ(inputs.scrollInput, 0.0f);
    // The events are still raised; the creator's listeners decide to ignore them in this mode.
    creator.Tap(KeyId::F);
    EXPECT_EQ(creator.counter->placed, 1);
}

TEST(CR_InputManagerTest, WithoutARotateJoystickTheTurnIsLeftAsItWas) {
    CreatorInput creator(true, /*withRotateJoystick=*/false);
    // A value of 0.25 can come neither from a reset nor from the push of 50, so finding it
    // unchanged shows that the field was not written.
    creator.manager->inputs.rotationYInput = 0.25f;
    CreatorInput::Push(*creator.canvas->mobileJoystick_Move, Vec2(0.0f, 50.0f));
    creator.Frame();
    EXPECT_EQ(creator.manager->inputs.verticalInput, 0.5f);
    EXPECT_EQ(creator.manager->inputs.rotationYInput, 0.25f);
}

TEST(CR_InputManagerTest, WithoutACanvasAPhoneBuildLeavesTheRecordAtZero) {
    Runtime runtime;
    CreatorData data(runtime, true);
    CR_InputManager& manager = CR_InputManager::Instance();
    // The pressed key shows that the keyboard does not step in when there are no joysticks to
    // read.
    runtime.Service<DeviceInput>().PressKey(KeyId::W);
    runtime.StepFrames(2, kFrame);
    EXPECT_EQ(manager.inputs.verticalInput, 0.0f);
}

} // namespace
