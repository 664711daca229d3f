#pragma once

#include "platform/core/TypeBuilder.h"
#include "platform/math/Colour.h"

/// The tints a PushButton gives its target graphic in each state, and how fast it changes them.
///
/// The state colour times `colourMultiplier` is cross-faded onto the graphic over `fadeDuration`
/// unscaled seconds, so buttons still answer while the game is paused. The defaults are the usual
/// light greys of an untextured button.
struct ButtonColours {
    GARAGE_RECORD(ButtonColours);

    Colour normalColour = Colour::White();
    /// Under a hovering mouse; a touch screen has no hover, so the headless buttons never show it.
    Colour highlightedColour{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Colour pressedColour{0.7843f, 0.7843f, 0.7843f, 1.0f};
    /// Kept for scenes that set it; these buttons have no keyboard selection to show it for.
    Colour selectedColour{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Colour disabledColour{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colourMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};
