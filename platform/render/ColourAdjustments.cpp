#include "platform/render/ColourAdjustments.h"

#include "platform/core/TypeBuilder.h"

void ColourAdjustments::Describe(TypeBuilder<ColourAdjustments>& type) {
    // `active` belongs to the base, so its member pointer is named through this class.
    type.Field("active", static_cast<bool ColourAdjustments::*>(&ColourAdjustments::active))
        .Field("postExposure", &ColourAdjustments::postExposure)
        .Field("contrast", &ColourAdjustments::contrast)
        .Field("saturation", &ColourAdjustments::saturation);
}

GARAGE_REGISTER_EFFECT(ColourAdjustments)
