/*
 * Gives the type builder the five tints, the multiplier and the fade time, each under a string
 * equal to its member's name, and registers ButtonColours as a record.
 */
#include "platform/ui/ButtonColours.h"

#include "platform/core/TypeBuilder.h"

void ButtonColours::Describe(TypeBuilder<ButtonColours>& type) {
    type.Field("normalColour", &ButtonColours::normalColour)
        .Field("highlightedColour", &ButtonColours::highlightedColour)
        .Field("pressedColour", &ButtonColours::pressedColour)
        .Field("selectedColour", &ButtonColours::selectedColour)
        .Field("disabledColour", &ButtonColours::disabledColour)
        .Field("colourMultiplier", &ButtonColours::colourMultiplier)
        .Field("fadeDuration", &ButtonColours::fadeDuration);
}
GARAGE_REGISTER_RECORD(ButtonColours)
