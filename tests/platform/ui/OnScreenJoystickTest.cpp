/*
 * Puts a joystick on the fixture's canvas and steers it with simulated touches, one Frame per
 * input change so that the event system can deliver it. Deflection is the finger's offset from the
 * centre divided by half the stick's size on each axis, then limited to length 1. The tests also
 * pin down which finger owns the stick, how the knob follows it, and what returns the stick to
 * rest.
 */
#include "platform/ui/OnScreenJoystick.h"

#include "tests/platform/ui/UiFixture.h"

namespace {

// The screen is 400 × 200; the stick is 100 × 60 at the centre, so its reach is 50 px
// horizontally and 30 px vertically.
class OnScreenJoystickTest : public UiFixture {
protected:
    // The order of these members matters: the object must exist before the joystick is attached to
    // it.
    SceneObject& object = Element("Stick", {0.0f, 0.0f}, {100.0f, 60.0f});
    OnScreenJoystick& stick = object.AttachComponent<OnScreenJoystick>();
    DeviceInput& input = Input();
    static constexpr Vec2 kCentre{200.0f, 100.0f};
};

TEST_F(OnScreenJoystickTest, DeflectionIsThePointerOffsetOverTheReachWithinTheUnitCircle) {
    struct Case {
        Vec2 offset;
        Vec2 expected;
    };
    // An offset of (25, 0) gives 25 / 50 = 0.5. The corner (50, 30) gives (1, 1), whose length
    // 1.414 is scaled back to 1, leaving 0.70711 on each axis.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{25.0f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -15.0f}, {0.0f, -0.5f}},
        {{50.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 90.0f}, {0.0f, 1.0f}},          // beyond the reach: full deflection, no more
        {{50.0f, 30.0f}, {0.70711f, 0.70711f}}, // a full diagonal pull is length 1 as a whole
        {{-100.0f, -60.0f}, {-0.70711f, -0.70711f}},
    };
    input.SetTouch(0, kCentre + Vec2(1.0f, 1.0f)); // down just off the centre; the drag moves it
    Frame();
    for (const Case& c : cases) {
        // Touch 0 is not lifted between cases, so the whole table is one continuous drag and each
        // reading depends on the current position alone.
        input.SetTouch(0, kCentre + c.offset);
        Frame();
        EXPECT_NEAR(stick.horizontal(), c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick.vertical(), c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(OnScreenJoystickTest, OnlyThePressingFingerMovesItAndReleaseCentresIt) {
    // The knob is a child of the stick, so its anchoredPosition is measured from the stick's
    // centre and can be compared with the finger's offset directly.
    SceneObject& knobObject = Element("Knob", {0.0f, 0.0f}, {20.0f, 20.0f}, &object);
    stick.handle = knobObject.FindComponent<UiRect>();

    input.SetTouch(0, kCentre + Vec2(25.0f, 0.0f));
    Frame();
    EXPECT_TRUE(stick.isHeld());
    EXPECT_NEAR(stick.horizontal(), 0.5f, 1e-4f) << "a press away from the centre deflects at once";
    EXPECT_NEAR(stick.handle->anchoredPosition.x, 25.0f, 1e-3f) << "the knob sits under the finger";

    input.SetTouch(1, kCentre + Vec2(-10.0f, 0.0f)); // a second finger on the stick
    Frame();
    // If the stick followed this finger it would read -40 / 50 = -0.8 instead of staying at 0.5.
    input.SetTouch(1, kCentre + Vec2(-40.0f, 0.0f));
    Frame();
    EXPECT_NEAR(stick.horizontal(), 0.5f, 1e-4f);

    input.EndTouch(1);
    Frame();
    EXPECT_TRUE(stick.isHeld()) << "another finger lifting does not let go";

    input.EndTouch(0);
    Frame();
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(stick.handle->anchoredPosition, Vec2(0.0f, 0.0f));
}

TEST_F(OnScreenJoystickTest, DeadZoneReadsZeroAndDisablingLetsGo) {
    stick.deadZone = 0.2f;
    input.SetTouch(0, kCentre + Vec2(5.0f, 3.0f)); // length 0.14
    Frame();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
    // 15 / 50 = 0.3 is past the dead zone and is reported as it is, not stretched to restart from
    // zero at the edge of the zone.
    input.SetTouch(0, kCentre + Vec2(15.0f, 0.0f));
    Frame();
    EXPECT_NEAR(stick.horizontal(), 0.3f, 1e-4f);

    // No Frame follows and the finger is still down, so disabling itself has to drop the hold and
    // clear the direction at once.
    stick.SetEnabled(false);
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
}

} // namespace
