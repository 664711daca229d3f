#pragma once

#include "platform/ui/UiText.h"

/// Screen text drawn by the richer text renderer. It is a type of its own, not a TextLabel, so a
/// look-up for one never finds the other.
class TextBlock : public UiText {
    GARAGE_COMPONENT(TextBlock, UiText);
};
