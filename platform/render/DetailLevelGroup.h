#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"

#include <vector>

class SurfaceRenderer;

/// One level of detail: the renderers drawn while the object covers at least this much of the
/// screen's height.
struct DetailLevel {
    GARAGE_RECORD(DetailLevel);

    /// Fraction of the screen's height (0..1) from which this level is used.
    float screenRelativeHeight = 0.0f;
    std::vector<Ref<SurfaceRenderer>> renderers;
};

/// The levels of detail of a model, most detailed first. While the group is enabled a renderer
/// would switch between the levels by on-screen size; switched off (`enabled` false, the
/// component's own switch) it leaves every renderer as it is. Headless nothing switches: the group
/// holds its levels and its switch for the behaviours that turn it off.
///
///     {"type": "DetailLevelGroup", "levels": [{"screenRelativeHeight": 0.5, "renderers": ["Body/LOD0"]}]}
class DetailLevelGroup : public SceneComponent {
    GARAGE_COMPONENT(DetailLevelGroup, SceneComponent);

public:
    std::vector<DetailLevel> levels;
};
