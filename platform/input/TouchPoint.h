#pragma once

#include "platform/math/Vector.h"

/// Where a finger is in its life on the screen during one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the touch screen, as DeviceInput reports it for the current frame.
struct TouchPoint {
    /// Stays the same for as long as the finger touches the screen.
    int fingerId = -1;
    /// Pixels, origin at the bottom-left corner of the screen.
    Vec2 position{0.0f, 0.0f};
    /// Movement in pixels since the previous frame.
    Vec2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Cancelled;
};
