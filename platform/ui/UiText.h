#pragma once

#include "platform/ui/UiGraphic.h"

#include <string>

/// Text drawn on a canvas: its string and, through UiGraphic, its colour. TextLabel and TextBlock
/// are the two text renderers scenes choose between; headless they draw nothing and behave alike.
class UiText : public UiGraphic {
    GARAGE_COMPONENT(UiText, UiGraphic);

public:
    std::string text;
};
