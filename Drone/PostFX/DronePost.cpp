/*
 * Maps slider values onto the colour adjustments of a shared profile. Each setter looks the
 * adjustments up again and writes an absolute value, so calls can come in any order and repeats do
 * not add up. OnStart uses the same setters, so the base values apply before a slider is touched.
 */
#include "Drone/PostFX/DronePost.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/ColourAdjustments.h"
#include "platform/render/EffectProfile.h"

namespace Ovrin::Drone::PostFX {

namespace {

/// The profile's colour adjustments, or null when there is no profile or it has none.
ColourAdjustments* AdjustmentsOf(const std::shared_ptr<EffectProfile>& profile) {
    // Starts as null so that callers can test the result alone; what TryGet returns is not used.
    ColourAdjustments* adjustments = nullptr;
    if (profile != nullptr) {
        profile->TryGet(adjustments);
    }
    return adjustments;
}

} // namespace

void DronePost::Describe(TypeBuilder<DronePost>& type) {
    type.Field("_profile", &DronePost::_profile)
        .Field("_initialExposure", &DronePost::_initialExposure)
        .Field("_initialContrast", &DronePost::_initialContrast)
        .Operation("SetExposure", &DronePost::SetExposure)
        .Operation("SetContrast", &DronePost::SetContrast)
        .Operation("SetSaturation", &DronePost::SetSaturation);
}
GARAGE_REGISTER_COMPONENT_AS(DronePost, "Ovrin.Drone.PostFX.DronePost", OvrinDronePostFXDronePost)

void DronePost::OnStart() {
    // With the default bases this gives exposure 0.15, contrast 35 and saturation 0, replacing
    // anything set earlier.
    SetExposure(0.0f);
    SetContrast(0.0f);
    SetSaturation(0.0f);
}

void DronePost::SetExposure(float value) {
    if (ColourAdjustments* adjustments = AdjustmentsOf(_profile)) {
        // Fifty slider units make one unit of exposure: 25 gives 0.5 + 0.15 = 0.65.
        adjustments->postExposure = value / 50.0f + _initialExposure;
    }
}

void DronePost::SetContrast(float value) {
    if (ColourAdjustments* adjustments = AdjustmentsOf(_profile)) {
        adjustments->contrast = _initialContrast + value;
    }
}

void DronePost::SetSaturation(float value) {
    if (ColourAdjustments* adjustments = AdjustmentsOf(_profile)) {
        adjustments->saturation = value;
    }
}

} // namespace Ovrin::Drone::PostFX
