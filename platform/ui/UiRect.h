#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"
#include "platform/ui/PixelRect.h"

/// The rectangle of a UI element, laid out in its parent's rectangle (one canvas unit is one pixel).
///
/// The anchors are points of the parent rect in fractions of its size (0,0 bottom-left, 1,1
/// top-right). `anchoredPosition` is where the rect's pivot sits, in pixels, relative to the point
/// between the anchors that the pivot names. With both anchors at the same point (the default, the
/// parent's centre) `size` is the rect's size; with anchors apart it is added to the distance
/// between them, so anchors (0,0)-(1,1) with size (0,0) fill the parent.
///
/// The parent rect is that of the nearest ancestor with a UiRect; an object carrying a UiCanvas,
/// with or without a rect of its own, covers the whole screen, and so does a missing parent. The
/// layout is computed from these fields on every read, so it always follows the screen size; the
/// scene node's pose plays no part in it.
class UiRect : public SceneComponent {
    GARAGE_COMPONENT(UiRect, SceneComponent);

public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The pivot's offset from its anchor point, in pixels.
    Vec2 anchoredPosition{0.0f, 0.0f};
    /// Size in pixels beyond the span of the anchors (the size itself when they coincide).
    Vec2 size{100.0f, 100.0f};
    /// The point of the rect that `anchoredPosition` places, in fractions of its size.
    Vec2 pivot{0.5f, 0.5f};

    /// The parts of `anchoredPosition`, as scripts read them.
    float anchoredX() const { return anchoredPosition.x; }
    float anchoredY() const { return anchoredPosition.y; }

    /// Where the rect lies on the screen, in pixels, origin bottom-left.
    PixelRect ScreenRectangle() const;
    /// The pivot's position in pixels, z = 0: where a screen-space canvas puts the element.
    Vec3 position() const;

    /// The screen rectangle of any UI object: its own UiRect's, a canvas's full screen, else the
    /// rectangle of its nearest ancestor that has one (the screen when there is none).
    static PixelRect ScreenRectangleOf(const SceneObject& object);
};
