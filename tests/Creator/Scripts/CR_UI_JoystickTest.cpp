/*
 * Tests the on-screen joystick, which turns a drag position into a value per axis and moves its
 * knob to match. The fixture builds a screen, canvas, base and knob of known sizes, then steps one
 * frame so that the joystick stores its centre. Most tests pass drags straight to OnDrag() through
 * DragTo(), while the finger test sends touches through the input and event system.
 */
#include "Creator/Scripts/CR_UI_Joystick.h"

#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;
// The base's centre on a 1000 × 800 screen: the base sits in the middle of the canvas.
const Vec2 kCentre{500.0f, 400.0f};

class CR_UI_JoystickTest : public ::testing::Test {
protected:
    CR_UI_JoystickTest() {
        // The expected centre of 500, 400 is half of this size, so the two have to change
        // together.
        SetScreenSize(1000, 800);
        CreateSceneObject("EventSystem").AttachComponent<UiEventSystem>();
        SceneObject& canvas = CreateSceneObject("Canvas");
        canvas.AttachComponent<UiCanvas>();
        SceneObject& base = CreateSceneObject("Joystick", &canvas.Node());
        baseRect = &base.AttachComponent<UiRect>();
        baseRect->size = Vec2(200.0f, 200.0f); // the rim is 100 from the centre
        base.AttachComponent<UiImage>();
        SceneObject& knob = CreateSceneObject("Handle", &base.Node());
        knobRect = &knob.AttachComponent<UiRect>();
        knobRect->size = Vec2(50.0f, 50.0f);
        joystick = &base.AttachComponent<CR_UI_Joystick>();
        // Both rects have to be set before the first step, because the centre is taken from the
        // base then.
        joystick->backgroundSprite = baseRect;
        joystick->handleSprite = knobRect;
        runtime.Step(kFrame); // takes the centre
    }

    // Takes a screen position, not an offset from the centre, and works without a press first.
    void DragTo(Vec2 position) {
        PointerEventInfo info;
        info.position = position;
        joystick->OnDrag(info);
    }
    Vec2 Value() const { return Vec2(joystick->inputHorizontal(), joystick->inputVertical()); }

    Runtime runtime;
    DeviceInput& input = runtime.Service<DeviceInput>();
    UiRect* baseRect = nullptr;
    UiRect* knobRect = nullptr;
    CR_UI_Joystick* joystick = nullptr;
};

// Allows for rounding in the division by the radius. The name of the case goes into the failure
// text.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(CR_UI_JoystickTest, TheValueIsLinearInsideTheRimAndAUnitVectorBeyondIt) {
    struct Case {
        std::string name;
        bool horizontal;
        bool vertical;
        Vec2 offset;
        Vec2 value;
    };
    // One over the square root of two. An offset of 300, 300 is scaled to length 1, giving 0.7071
    // on each axis, and only then is the unused axis set to zero. The vertical-only value is
    // therefore 0.7071 and not 1.
    const float diagonal = 0.70710678f;
    const std::vector<Case> cases = {
        {"half way right", true, true, {50.0f, 0.0f}, {0.5f, 0.0f}},
        {"beyond the rim", true, true, {300.0f, 0.0f}, {1.0f, 0.0f}},
        {"on the rim", true, true, {0.0f, -100.0f}, {0.0f, -1.0f}},
        {"inside, diagonal", true, true, {30.0f, 40.0f}, {0.3f, 0.4f}},
        {"vertical only, outside on a diagonal", false, true, {300.0f, 300.0f}, {0.0f, diagonal}},
        {"horizontal only, outside on a diagonal", true, false, {-300.0f, 300.0f}, {-diagonal, 0.0f}},
        {"both axes off acts as both on", false, false, {30.0f, 40.0f}, {0.3f, 0.4f}},
        {"at the centre", true, true, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        joystick->horizontal = c.horizontal;
        joystick->vertical = c.vertical;
        DragTo(kCentre + c.offset);
        ExpectNear(Value(), c.value, c.name);
        // The knob moves by the value times the radius of 100, so it stops at the rim: an offset
        // of 50 puts it at 50, one of 300 at 100.
        ExpectNear(knobRect->anchoredPosition, c.value * 100.0f, c.name + " (knob)");
    }
}

TEST_F(CR_UI_JoystickTest, AFingerDragsItAndItsReleaseAnywhereBringsItBackToZero) {
    input.SetTouch(0, kCentre);
    runtime.Step(kFrame);
    EXPECT_EQ(Value(), Vec2(0.0f)) << "a press without a drag leaves it at rest";
    // 60 of the 100 units to the rim give 0.6.
    input.SetTouch(0, kCentre + Vec2(0.0f, 60.0f));
    runtime.Step(kFrame);
    ExpectNear(Value(), {0.0f, 0.6f}, "dragged up");
    input.SetTouch(0, Vec2(990.0f, 790.0f)); // far outside the base: the drag still follows the finger
    runtime.Step(kFrame);
    // Only the length is checked, since beyond the rim the value keeps the direction of the finger
    // but never exceeds 1.
    EXPECT_NEAR(glm::length(Value()), 1.0f, 1e-5f);
    input.EndTouch(0);
    runtime.Step(kFrame);
    EXPECT_EQ(Value(), Vec2(0.0f));
    EXPECT_EQ(knobRect->anchoredPosition, Vec2(0.0f));
}

TEST_F(CR_UI_JoystickTest, DisablingAndEnablingResetIt) {
    DragTo(kCentre + Vec2(50.0f, 0.0f));
    joystick->SetEnabled(false);
    EXPECT_EQ(Value(), Vec2(0.0f));
    // Sent straight to the handler while the joystick is disabled, to show that nothing of it
    // remains after enabling.
    DragTo(kCentre + Vec2(50.0f, 0.0f));
    joystick->SetEnabled(true);
    EXPECT_EQ(Value(), Vec2(0.0f));
    EXPECT_EQ(knobRect->anchoredPosition, Vec2(0.0f));
}

TEST_F(CR_UI_JoystickTest, TheCentreIsTakenOnceBeforeTheFirstFrame) {
    baseRect->anchoredPosition = Vec2(200.0f, 0.0f); // moved later: not followed
    runtime.Step(kFrame);
    // If the centre had followed the base to x = 700, this point at x = 550 would lie 150 to its
    // left and give -1. The stored centre at 500 gives 0.5.
    DragTo(kCentre + Vec2(50.0f, 0.0f));
    ExpectNear(Value(), {0.5f, 0.0f}, "the old centre still counts");
}

} // namespace
