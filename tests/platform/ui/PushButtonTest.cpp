/*
 * Taps a button through the whole input path, from touch to event system to click listener, and
 * counts the clicks that come out. The tests vary what can block a click: the button's own flag, a
 * group above it, a disabled component, an inactive object and a release elsewhere. The last test
 * reads the image's tint to follow the button's state, which shows after a Frame.
 */
#include "platform/ui/PushButton.h"

#include "platform/ui/UiGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

class PushButtonTest : public UiFixture {
protected:
    // The constructor body runs after the members declared further down are initialised, so button
    // and clicks already exist here.
    PushButtonTest() {
        button.clicked.AddListener([this] { ++clicks; });
    }

    // Press and release get a frame each, so that the system sees the touch down before it sees it
    // end. The default point is the centre of the screen and of the button.
    void Tap(Vec2 at = {200.0f, 100.0f}) {
        Input().SetTouch(0, at);
        Frame();
        Input().EndTouch(0);
        Frame();
    }

    SceneObject& object = Element("Button", {0.0f, 0.0f}, {100.0f, 40.0f});
    PushButton& button = object.AttachComponent<PushButton>();
    int clicks = 0;
};

TEST_F(PushButtonTest, ClicksOnlyWhenInteractableEnabledAndActive) {
    struct Case {
        const char* what;
        bool interactable;
        bool groupInteractable;
        bool enabled;
        int expectedClicks;
    };
    const Case cases[] = {
        {"interactable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"a group above is not interactable", true, false, true, 0},
        {"button component disabled", true, true, false, 0},
    };
    // The group sits on the canvas, the button's parent, so its flag has to reach the button
    // through the hierarchy.
    UiGroup& group = canvas.AttachComponent<UiGroup>();
    for (const Case& c : cases) {
        button.interactable = c.interactable;
        group.interactable = c.groupInteractable;
        button.SetEnabled(c.enabled);
        clicks = 0;
        Tap();
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
    }

    // An inactive button is not hit at all; made interactable and active again it works as before.
    button.SetEnabled(true);
    group.interactable = true;
    button.interactable = true;
    object.SetActive(false);
    clicks = 0;
    Tap();
    EXPECT_EQ(clicks, 0);
    object.SetActive(true);
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PushButtonTest, ReleasingOffTheButtonDoesNotClick) {
    Input().SetTouch(0, {200.0f, 100.0f});
    Frame();
    // The button covers x 150..250 and y 80..120, so (20, 20) is well outside it.
    Input().SetTouch(0, {20.0f, 20.0f});
    Frame();
    Input().EndTouch(0);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PushButtonTest, TintsItsGraphicWithTheStateColours) {
    UiImage& image = *object.FindComponent<UiImage>();
    // With no fade the tint reaches its target within one frame; otherwise the checks below would
    // read a colour part of the way there.
    button.colours.fadeDuration = 0.0f;
    Frame();
    EXPECT_EQ(image.tint(), button.colours.normalColour);

    Input().SetTouch(0, {200.0f, 100.0f});
    Frame();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(image.tint(), button.colours.pressedColour);
    Input().EndTouch(0);
    Frame();
    EXPECT_EQ(image.tint(), button.colours.normalColour);

    // Plain field writes show in the next frame step.
    button.interactable = false;
    Frame();
    EXPECT_EQ(image.tint(), button.colours.disabledColour);
    button.colours.disabledColour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
    button.colours.colourMultiplier = 0.5f;
    Frame();
    // The multiplier scales alpha as well: (1, 0, 0, 1) times 0.5 is (0.5, 0, 0, 0.5).
    EXPECT_EQ(image.tint(), Colour(0.5f, 0.0f, 0.0f, 0.5f));
}

} // namespace
