#include "platform/math/ResponseCurve.h"

// glm::hermite is in glm's experimental extensions.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/ext/vector_float1.hpp>
#include <glm/gtx/spline.hpp>

#include <algorithm>

namespace {

bool TimeBefore(float time, const CurveKey& key) {
    return time < key.time;
}

bool KeyBefore(const CurveKey& x, const CurveKey& y) {
    return x.time < y.time;
}

} // namespace

float ResponseCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // At a time shared by several keys the last of them counts, so that two keys at one time
    // make a step. The test is negated so that NaN takes the first key's value.
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    if (!(t >= keys.front().time)) {
        return keys.front().value;
    }
    // The first key after t and the last one at or before it; their times always differ.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t, TimeBefore);
    const auto left = right - 1;
    const float span = right->time - left->time;
    // Tangents are per unit of time; Hermite's basis wants them per unit of the segment parameter.
    return glm::hermite(glm::vec1(left->value), glm::vec1(left->outTangent * span), glm::vec1(right->value),
                        glm::vec1(right->inTangent * span), (t - left->time) / span)
        .x;
}

void ResponseCurve::AddKey(const CurveKey& key) {
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key.time, TimeBefore), key);
}

void ResponseCurve::AddKey(float time, float value, float inTangent, float outTangent) {
    AddKey(CurveKey{time, value, inTangent, outTangent});
}

void ResponseCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), KeyBefore);
}

ResponseCurve ResponseCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal to the chord's slope make the Hermite segment the chord itself. With
    // equal times there is no slope; the curve is then a step at t0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    ResponseCurve curve;
    curve.AddKey(t0, v0, slope, slope);
    curve.AddKey(t1, v1, slope, slope);
    return curve;
}

ResponseCurve ResponseCurve::Constant(float t0, float t1, float v) {
    ResponseCurve curve;
    curve.AddKey(t0, v);
    curve.AddKey(t1, v);
    return curve;
}

ResponseCurve ResponseCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    ResponseCurve curve;
    curve.AddKey(t0, v0);
    curve.AddKey(t1, v1);
    return curve;
}
