/*
 * Presses a button through simulated touch and follows the tint of its image while the pressed and
 * normal colours fade in and out.
 */
#include "Drone/UIButton.h"

#include "tests/platform/ui/UiFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using Ovrin::Drone::UIButton;

float LargestChannelGap(Colour a, Colour b) {
    // Taking the largest gap makes one tolerance bind on each channel, alpha included.
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

class UIButtonTest : public UiFixture {
protected:
    UIButtonTest() {
        button._image = &image;
        button._normalColor = Colour(1.0f, 1.0f, 1.0f, 0.2f);
        button._pressedColor = Colour(0.2f, 0.4f, 0.6f, 0.0f);
    }

    SceneObject& object = Element("Exit", {0.0f, 0.0f}, {100.0f, 100.0f});
    UiImage& image = *object.FindComponent<UiImage>();
    UIButton& button = object.AttachComponent<UIButton>();
};

TEST_F(UIButtonTest, PressAndReleaseFadeTheColourOverATenthOfASecondEvenWhilePaused) {
    // With scaled time stopped, the fade can only advance on unscaled time.
    runtime.Clock().timeScale = 0.0f;
    Input().SetTouch(0, {200.0f, 100.0f});
    runtime.Step(0.05f);
    EXPECT_TRUE(button.isPressed());
    runtime.Step(0.05f);
    runtime.Step(0.05f);
    // Colour channels reach the pressed colour; the alpha stays as it was.
    EXPECT_LT(LargestChannelGap(image.tint(), Colour(0.2f, 0.4f, 0.6f, 1.0f)), 1e-4f);

    Input().EndTouch(0);
    runtime.Step(0.05f);
    EXPECT_FALSE(button.isPressed());
    EXPECT_TRUE(image.IsFading());
    // These two steps add 0.1 s to the one that saw the release, enough to complete the fade.
    runtime.Step(0.05f);
    runtime.Step(0.05f);
    EXPECT_LT(LargestChannelGap(image.tint(), Colour(1.0f, 1.0f, 1.0f, 1.0f)), 1e-4f);
}

} // namespace
