/*
 * Computes UI rectangles from the top down: ScreenRectangle asks ScreenRectangleOf for the
 * parent's rectangle, which recurses upwards until it meets a canvas or runs out of parents, where
 * the full screen ends it. No result is stored, so each read costs a walk up the ancestors.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Screen.h"
#include "platform/ui/UiCanvas.h"

namespace {

PixelRect FullScreen() {
    return PixelRect{0.0f, 0.0f, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
}

} // namespace

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .State("anchoredX", &UiRect::anchoredX)
        .State("anchoredY", &UiRect::anchoredY);
}
GARAGE_REGISTER_COMPONENT(UiRect)

PixelRect UiRect::ScreenRectangleOf(const SceneObject& object) {
    // Checked before the object's own UiRect, so a canvas's rect fields do not affect its area.
    if (object.FindComponent<UiCanvas>() != nullptr) {
        return FullScreen();
    }
    if (const UiRect* rect = object.FindComponent<UiRect>()) {
        return rect->ScreenRectangle();
    }
    const SceneNode* parent = object.Node().parent();
    // An object with neither component passes its parent's rectangle through unchanged.
    return parent != nullptr ? ScreenRectangleOf(parent->Object()) : FullScreen();
}

PixelRect UiRect::ScreenRectangle() const {
    if (Object().FindComponent<UiCanvas>() != nullptr) {
        return FullScreen();
    }
    const SceneNode* parentNode = Node().parent();
    const PixelRect parent = parentNode != nullptr ? ScreenRectangleOf(parentNode->Object()) : FullScreen();
    const Vec2 lowAnchor = parent.Min() + anchorMin * parent.Size();
    const Vec2 highAnchor = parent.Min() + anchorMax * parent.Size();
    // In an 800x600 parent at the origin, anchors (0,0)-(1,1), size (-20,-20), a centred pivot and
    // no offset give extent 780x580, pivot (400,300) and corner (10,10).
    const Vec2 extent = highAnchor - lowAnchor + size;
    const Vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
    const Vec2 corner = pivotAt - extent * pivot;
    return PixelRect{corner.x, corner.y, extent.x, extent.y};
}

Vec3 UiRect::position() const {
    const PixelRect rect = ScreenRectangle();
    // Taken from the finished rectangle, so on a canvas object this is a point of the full screen.
    const Vec2 pivotAt = rect.Min() + rect.Size() * pivot;
    return Vec3(pivotAt.x, pivotAt.y, 0.0f);
}
