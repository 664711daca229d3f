#pragma once

#include "platform/math/Vector.h"

/// An axis-aligned rectangle in screen pixels, origin at the bottom-left corner of the screen.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// True when the point lies inside or on the edge.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    Vec2 Centre() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    Vec2 Min() const { return Vec2(x, y); }
    Vec2 Size() const { return Vec2(width, height); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
