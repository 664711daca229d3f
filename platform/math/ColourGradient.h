#pragma once

#include "platform/math/Colour.h"

#include <vector>

/// A colour stop of a gradient; only the colour's red, green and blue are used.
struct ColourKey {
    Colour colour = Colour::White();
    float time = 0.0f;
};

/// An alpha stop of a gradient.
struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

/// How a gradient fills the space between its keys.
enum class GradientMode {
    Blend, ///< linear between the neighbouring keys; of keys sharing a time, the last holds from then on
    Fixed, ///< the value of the first key at or after the time, as steps
};

/// A colour over time 0..1, with colour and alpha keyed separately.
///
/// The keys must be sorted by time: AddColourKey and AddAlphaKey keep them so, and code that
/// fills the vectors directly calls SortKeys afterwards.
struct ColourGradient {
    std::vector<ColourKey> colourKeys;
    std::vector<AlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    /// The colour at time t (clamped to 0..1); white without colour keys, alpha 1 without alpha keys.
    Colour Evaluate(float t) const;

    /// Inserts a colour key after any keys at the same time.
    void AddColourKey(Colour colour, float time);
    /// Inserts an alpha key after any keys at the same time.
    void AddAlphaKey(float alpha, float time);
    /// Sorts both key lists by time, keeping the order of keys at equal times.
    void SortKeys();
};
