/*
 * Checks the colour a graphic ends up showing: its own colour times its tint, with the alpha of
 * the groups above it. The fade tests step the runtime by chosen amounts and compare the tint part
 * of the way and at the end, with the clock paused or running. The last test sets the parts by
 * hand and reads the product without a frame.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/ui/UiGroup.h"
#include "tests/platform/ui/UiFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// The #actual puts the source text of the expression into the failure message, as the gap by
// itself would not say which colour was wrong.
#define EXPECT_COLOUR_NEAR(actual, expected) EXPECT_LT(LargestChannelGap(actual, expected), 1e-4f) << (#actual)

// Taking the largest of the four differences means that one comparison bounds every channel.
float LargestChannelGap(Colour a, Colour b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

class UiGraphicTest : public UiFixture {
protected:
    SceneObject& object = Element("Image", {0.0f, 0.0f}, {10.0f, 10.0f});
    UiImage& image = *object.FindComponent<UiImage>();
};

TEST_F(UiGraphicTest, CrossFadeInUnscaledTimeRunsWhilePaused) {
    runtime.Clock().timeScale = 0.0f;
    // The last two arguments choose unscaled time and whether alpha fades too. Halfway through 0.1
    // s, white has gone to 0.5 in red, green and blue, while alpha keeps its 1.
    image.CrossFadeColour(Colour(0.0f, 0.0f, 0.0f, 0.0f), 0.1f, true, false);
    EXPECT_TRUE(image.IsFading());
    runtime.Step(0.05f);
    EXPECT_COLOUR_NEAR(image.tint(), Colour(0.5f, 0.5f, 0.5f, 1.0f)); // alpha left alone
    runtime.Step(0.05f);
    EXPECT_COLOUR_NEAR(image.tint(), Colour(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(image.IsFading());
}

TEST_F(UiGraphicTest, CrossFadeInScaledTimeStandsStillWhilePausedAndAlphaFollowsWhenAsked) {
    runtime.Clock().timeScale = 0.0f;
    image.CrossFadeColour(Colour(0.0f, 0.0f, 0.0f, 0.0f), 0.1f, false, true);
    // Five steps of 0.05 s are 0.25 s, longer than the whole fade, yet a paused clock gives it no
    // progress.
    runtime.StepFrames(5, 0.05f);
    EXPECT_COLOUR_NEAR(image.tint(), Colour::White());
    runtime.Clock().timeScale = 1.0f;
    runtime.Step(0.05f);
    EXPECT_COLOUR_NEAR(image.tint(), Colour(0.5f, 0.5f, 0.5f, 0.5f));

    // A new fade starts from where the running one stands; a zero duration sets at once.
    image.CrossFadeColour(Colour(1.0f, 0.0f, 0.0f, 1.0f), 0.0f, true, true);
    EXPECT_COLOUR_NEAR(image.tint(), Colour(1.0f, 0.0f, 0.0f, 1.0f));
    // One more step shows that the earlier fade, stopped halfway, was replaced and does not pull
    // the tint on towards its old target.
    runtime.Step(0.05f);
    EXPECT_COLOUR_NEAR(image.tint(), Colour(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(UiGraphicTest, DisplayedColourMultipliesColourTintAndGroupAlphas) {
    image.colour = Colour(1.0f, 0.5f, 1.0f, 1.0f);
    image.SetTint(Colour(0.5f, 1.0f, 1.0f, 1.0f));
    canvas.AttachComponent<UiGroup>().alpha = 0.5f;
    object.AttachComponent<UiGroup>().alpha = 0.5f;
    // Red is 1 × 0.5 and green 0.5 × 1. The group on the canvas and the one on the object both
    // apply, but to alpha only: 0.5 × 0.5 = 0.25.
    EXPECT_COLOUR_NEAR(image.DisplayedColour(), Colour(0.5f, 0.5f, 1.0f, 0.25f));
}

} // namespace
