#include "platform/math/ColourGradient.h"

#include "platform/math/Vector.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

// Red, green and blue only: a gradient keys its alpha separately.
Vec3 ValueOf(const ColourKey& key) {
    return Vec3{key.colour.r, key.colour.g, key.colour.b};
}

float ValueOf(const AlphaKey& key) {
    return key.alpha;
}

// Orders a time against a key, for the binary searches below.
struct ByTime {
    template <typename Key> bool operator()(float time, const Key& key) const { return time < key.time; }
    template <typename Key> bool operator()(const Key& key, float time) const { return key.time < time; }
    template <typename Key> bool operator()(const Key& x, const Key& y) const { return x.time < y.time; }
};

// Colour and alpha keys are sampled the same way; keys are sorted and not empty, t is in 0..1.
template <typename Key> auto Sample(const std::vector<Key>& keys, float t, GradientMode mode) {
    if (mode == GradientMode::Fixed) {
        const auto atOrAfter = std::lower_bound(keys.begin(), keys.end(), t, ByTime{});
        return ValueOf(atOrAfter != keys.end() ? *atOrAfter : keys.back());
    }
    // At a time shared by several keys the last of them counts, so that two keys make a hard edge.
    if (t >= keys.back().time) {
        return ValueOf(keys.back());
    }
    if (t < keys.front().time) {
        return ValueOf(keys.front());
    }
    // The first key after t and the last one at or before it; their times always differ.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t, ByTime{});
    const auto left = right - 1;
    return glm::mix(ValueOf(*left), ValueOf(*right), (t - left->time) / (right->time - left->time));
}

template <typename Key> void InsertSorted(std::vector<Key>& keys, const Key& key) {
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key.time, ByTime{}), key);
}

// Unlike glm::clamp this maps NaN to 0: the searches above need a time that compares.
float ClampTime(float t) {
    return t > 0.0f ? std::min(t, 1.0f) : 0.0f;
}

} // namespace

Colour ColourGradient::Evaluate(float t) const {
    const float time = ClampTime(t);
    const Vec3 rgb = colourKeys.empty() ? Vec3{1.0f, 1.0f, 1.0f} : Sample(colourKeys, time, mode);
    const float alpha = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, time, mode);
    return Colour{rgb.x, rgb.y, rgb.z, alpha};
}

void ColourGradient::AddColourKey(Colour colour, float time) {
    InsertSorted(colourKeys, ColourKey{colour, time});
}

void ColourGradient::AddAlphaKey(float alpha, float time) {
    InsertSorted(alphaKeys, AlphaKey{alpha, time});
}

void ColourGradient::SortKeys() {
    std::stable_sort(colourKeys.begin(), colourKeys.end(), ByTime{});
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), ByTime{});
}
