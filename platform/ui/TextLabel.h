#pragma once

#include "platform/ui/UiText.h"

/// A line of text on a canvas drawn by the basic text renderer.
class TextLabel : public UiText {
    GARAGE_COMPONENT(TextLabel, UiText);
};
