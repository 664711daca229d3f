/*
 * Gives the centre of an element's screen rectangle, or nothing while the element is destroyed,
 * inactive or not shown on a canvas.
 */
#include "platform/ui/UiElementScreenPoint.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

std::optional<Vec2> UiElementScreenPoint(const SceneObject& element) {
    if (element.IsDestroyed() || !element.activeInHierarchy() || !UiCanvas::IsShownOnCanvas(element)) {
        return std::nullopt;
    }
    return UiRect::ScreenRectangleOf(element).Centre();
}
