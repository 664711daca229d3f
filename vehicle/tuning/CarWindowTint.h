#pragma once

#include "platform/core/SceneComponent.h"

#include <memory>
#include <string>
#include <vector>

class SurfaceMaterial;

/// How see-through a car's windows are: one transparency from 0 (opaque glass) to 1 (clear
/// glass), applied to the car's window materials as their main colour's alpha (1 − transparency)
/// with alpha blending switched on ("_Mode" 2, the keyword "_ALPHABLEND_ON", render queue 3000).
///
/// The window materials are the shared assets themselves, not per-renderer copies: every surface
/// drawn with one of them, on this car or any other, shows the tint last applied to it.
///
/// The transparency is kept in the preferences store as a float under "Tint_" followed by the
/// name the component's object has when it is created, so car objects of the same name share one
/// entry. When created the component restores the stored value (used as stored) and applies it;
/// SetTransparency clamps, applies and stores. The store is not flushed here.
class CarWindowTint : public SceneComponent {
    GARAGE_COMPONENT(CarWindowTint, SceneComponent);

public:
    /// The window materials to tint; a slot may be empty.
    std::vector<std::shared_ptr<SurfaceMaterial>> windowMaterials;
    /// 0 opaque .. 1 clear; the configured value holds until a stored one replaces it.
    float transparency = 0.5f;

    /// Sets the transparency (clamped to 0..1), applies it to the windows and stores it.
    void SetTransparency(float value);
    /// The preferences key, "Tint_" and the object's name at creation.
    const std::string& carID() const { return carID_; }

private:
    void OnCreate() override;

    void ApplyTint();

    std::string carID_;
};
