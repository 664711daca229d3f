#pragma once

#include "platform/core/SceneComponent.h"

#include <memory>

class EffectProfile;

namespace Ovrin::Drone::PostFX {

/// The drone view's colour grading: exposure, contrast and saturation of a post-processing
/// profile's colour adjustments, set from sliders around fixed base values.
///
/// The profile is changed in place, so every view that uses it sees the change for as long as it
/// stays loaded. Before its first frame the component sets all three from slider value 0, whatever
/// the profile held. A profile without colour adjustments is left alone.
class DronePost : public SceneComponent {
    GARAGE_COMPONENT(DronePost, SceneComponent);

public:
    /// The profile that is changed; required.
    std::shared_ptr<EffectProfile> _profile;
    /// Post exposure at slider value 0.
    float _initialExposure = 0.15f;
    /// Contrast at slider value 0.
    float _initialContrast = 35.0f;

    /// Post exposure = value / 50 + the base exposure.
    void SetExposure(float value);
    /// Contrast = the base contrast + value.
    void SetContrast(float value);
    /// Saturation = value.
    void SetSaturation(float value);

private:
    void OnStart() override;
};

} // namespace Ovrin::Drone::PostFX
