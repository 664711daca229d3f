#pragma once

#include "platform/ui/UiGraphic.h"

/// A picture on a canvas. Headless there is nothing to decode, so an image is its colour, its tint,
/// its rect and how much of it is filled.
class UiImage : public UiGraphic {
    GARAGE_COMPONENT(UiImage, UiGraphic);

public:
    /// The filled part of the image, 0..1, for bars and radial timers (1: the whole image). Values
    /// outside are kept as set and read clamped through FilledFraction.
    float fillAmount = 1.0f;

    /// fillAmount within 0..1.
    float FilledFraction() const;
};
