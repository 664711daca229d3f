#pragma once

#include "platform/core/FieldOps.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// A set of the 32 layers, as used by ray casts and cameras.
struct LayerSet {
    std::uint32_t mask = 0;

    static constexpr LayerSet None() { return {0u}; }
    static constexpr LayerSet All() { return {0xFFFFFFFFu}; }
    /// Every layer except "Ignore Raycast" (2): what ray casts see unless told otherwise.
    static constexpr LayerSet DefaultRaycastLayers() { return {~(1u << 2)}; }
    static LayerSet Of(std::initializer_list<int> layers);

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }
    LayerSet With(int layer) const;
    LayerSet Without(int layer) const;
    friend bool operator==(LayerSet, LayerSet) = default;
};

// Layer sets are written in files as the mask's 32 bits as a whole number (-1: every layer) or as
// a list of layer names or numbers (["Default", "CR_Object", 9]).
GARAGE_DECLARE_FIELD_TYPE(LayerSet);

/// The number of the layer with this name, or -1. Built-in names: "Default" 0, "TransparentFX" 1,
/// "Ignore Raycast" 2, "Water" 4, "UI" 5; the game names more with SetLayerName.
int LayerByName(std::string_view name);
/// The name of a layer ("" when unnamed or out of range).
std::string LayerName(int layer);
/// Names a layer (8..31 are free for the game).
void SetLayerName(int layer, std::string_view name);
