/*
 * Keeps the process-wide table of 32 layer names and does the bit arithmetic of layer sets, where
 * layer n is bit n of the mask.
 */
#include "platform/core/Layers.h"

#include <array>

namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

LayerSet LayerSet::Of(std::initializer_list<int> layers) {
    LayerSet set;
    for (int layer : layers) {
        set = set.With(layer);
    }
    return set;
}

LayerSet LayerSet::With(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such layers
    // leave the set unchanged.
    if (layer < 0 || layer >= 32) {
        return *this;
    }
    return {mask | (1u << layer)};
}

LayerSet LayerSet::Without(int layer) const {
    if (layer < 0 || layer >= 32) {
        return *this;
    }
    // Removing layer 2 from mask 5 (layers 0 and 2) leaves 1.
    return {mask & ~(1u << layer)};
}

int LayerByName(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerName(int layer) {
    if (layer < 0 || layer >= 32) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

void SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) {
        Names()[static_cast<std::size_t>(layer)] = std::string(name);
    }
}
