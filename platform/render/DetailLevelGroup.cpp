/*
 * Describes a group's levels, each with its height threshold and renderer references, by field
 * name, and registers the record and the component that holds it.
 */
#include "platform/render/DetailLevelGroup.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/SurfaceRenderer.h"

void DetailLevel::Describe(TypeBuilder<DetailLevel>& type) {
    type.Field("screenRelativeHeight", &DetailLevel::screenRelativeHeight)
        .Field("renderers", &DetailLevel::renderers);
}

GARAGE_REGISTER_RECORD(DetailLevel)

void DetailLevelGroup::Describe(TypeBuilder<DetailLevelGroup>& type) {
    type.Field("levels", &DetailLevelGroup::levels);
}

GARAGE_REGISTER_COMPONENT(DetailLevelGroup)
