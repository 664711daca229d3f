#pragma once

#include "platform/render/ProfileEffect.h"

/// The colour grading of a post-processing profile: exposure, contrast and saturation of the
/// whole image after it is lit.
class ColourAdjustments : public ProfileEffect {
public:
    GARAGE_RECORD(ColourAdjustments);

    const TypeInfo& Type() const override { return StaticType(); }
    std::unique_ptr<ProfileEffect> Clone() const override {
        return std::make_unique<ColourAdjustments>(*this);
    }
    void* Fields() override { return this; }

    /// Brightening of the image in EV stops (0: unchanged).
    float postExposure = 0.0f;
    /// Contrast, −100 to 100 (0: unchanged); the range is the effect's own and is not enforced.
    float contrast = 0.0f;
    /// Saturation, −100 (grey) to 100 (0: unchanged); not enforced either.
    float saturation = 0.0f;
};
