#include "platform/ui/UiRect.h"

#include "platform/render/ViewCamera.h"
#include "platform/ui/UiElementScreenPoint.h"
#include "platform/ui/WorldToScreenPoint.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

class UiRectTest : public UiFixture {};

TEST_F(UiRectTest, ScreenRectanglesFollowAnchorsPivotsAndNesting) {
    // A bar along the top of the screen: stretched across, 40 high, pivot on its top edge.
    SceneObject& bar = Element("Bar", {0.0f, 0.0f}, {-20.0f, 40.0f});
    UiRect& barRect = *bar.FindComponent<UiRect>();
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    EXPECT_EQ(barRect.ScreenRectangle(), (PixelRect{10.0f, 160.0f, 380.0f, 40.0f}));

    // A button in the bar's bottom-left corner, 5 pixels in, pivot at its own bottom-left.
    SceneObject& button = Element("Button", {5.0f, 5.0f}, {30.0f, 20.0f}, &bar);
    UiRect& buttonRect = *button.FindComponent<UiRect>();
    buttonRect.anchorMin = buttonRect.anchorMax = {0.0f, 0.0f};
    buttonRect.pivot = {0.0f, 0.0f};
    EXPECT_EQ(buttonRect.ScreenRectangle(), (PixelRect{15.0f, 165.0f, 30.0f, 20.0f}));
    EXPECT_EQ(buttonRect.position(), Vec3(15.0f, 165.0f, 0.0f));

    // An object without a rect lies on its parent's rect; a child rect lays out in that.
    SceneObject& group = CreateSceneObject("Group", &button.Node());
    SceneObject& icon = Element("Icon", {0.0f, 0.0f}, {10.0f, 10.0f}, &group);
    EXPECT_EQ(UiRect::ScreenRectangleOf(group), buttonRect.ScreenRectangle());
    EXPECT_EQ(UiRect::ScreenRectangleOf(icon), (PixelRect{25.0f, 170.0f, 10.0f, 10.0f}));

    // The layout follows the screen size.
    SetScreenSize(800, 400);
    EXPECT_EQ(UiRect::ScreenRectangleOf(icon), (PixelRect{25.0f, 370.0f, 10.0f, 10.0f}));
}

TEST_F(UiRectTest, ElementScreenPointIsTheCentreOfShownElementsOnly) {
    SceneObject& button = Element("Button", {50.0f, -20.0f}, {40.0f, 20.0f});
    EXPECT_EQ(UiElementScreenPoint(button), Vec2(250.0f, 80.0f));
    button.SetActive(false);
    EXPECT_EQ(UiElementScreenPoint(button), std::nullopt);
    button.SetActive(true);
    canvas.FindComponent<UiCanvas>()->SetEnabled(false);
    EXPECT_EQ(UiElementScreenPoint(button), std::nullopt);
    EXPECT_EQ(UiElementScreenPoint(CreateSceneObject("Loose")), std::nullopt); // on no canvas
}

TEST(WorldToScreenPointTest, WithoutACameraThePositionIsAlreadyOnTheScreen) {
    Runtime runtime;
    EXPECT_EQ(WorldToScreenPoint(nullptr, {12.0f, 34.0f, 5.0f}), Vec3(12.0f, 34.0f, 5.0f));
    ViewCamera& camera = CreateSceneObject("Camera").AttachComponent<ViewCamera>();
    EXPECT_EQ(WorldToScreenPoint(&camera, {0.0f, 0.0f, 5.0f}), camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f}));
}

} // namespace
