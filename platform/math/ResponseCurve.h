#pragma once

#include <vector>

/// One key of a response curve; tangents are slopes in value per unit of time.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A value over time, made of cubic Hermite segments between neighbouring keys.
///
/// The keys must be sorted by time: AddKey keeps them so, and code that fills `keys` directly
/// calls SortKeys afterwards.
struct ResponseCurve {
    std::vector<CurveKey> keys;

    /// The value at time t; before the first key and after the last it holds their values, and
    /// where keys share a time the last of them holds from then on. Without keys the curve is 0.
    float Evaluate(float t) const;

    /// Inserts a key after any keys at the same time.
    void AddKey(const CurveKey& key);
    /// Inserts a key after any keys at the same time.
    void AddKey(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f);
    /// Sorts the keys by time, keeping the order of keys at equal times.
    void SortKeys();

    /// A straight line from (t0, v0) to (t1, v1).
    static ResponseCurve Linear(float t0, float v0, float t1, float v1);
    /// The value v from t0 to t1.
    static ResponseCurve Constant(float t0, float t1, float v);
    /// An S-shaped curve from (t0, v0) to (t1, v1), flat at both ends.
    static ResponseCurve EaseInOut(float t0, float v0, float t1, float v1);
};
