#pragma once

/// A colour with straight (not premultiplied) alpha; channels are nominally 0..1 but not clamped.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Colour() = default;
    constexpr Colour(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    /// Opaque black (0, 0, 0, 1).
    static constexpr Colour Black() { return Colour{0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Opaque white (1, 1, 1, 1).
    static constexpr Colour White() { return Colour{1.0f, 1.0f, 1.0f, 1.0f}; }
    /// Fully transparent black (0, 0, 0, 0).
    static constexpr Colour Clear() { return Colour{0.0f, 0.0f, 0.0f, 0.0f}; }

    /// True when all four channels are exactly equal.
    bool operator==(const Colour& other) const = default;
};

/// Channel-wise sum, alpha included.
Colour operator+(Colour x, Colour y);
/// Channel-wise difference, alpha included.
Colour operator-(Colour x, Colour y);
/// Channel-wise product (tinting), alpha included.
Colour operator*(Colour x, Colour y);
/// Scales all four channels, alpha included.
Colour operator*(Colour c, float s);
/// Scales all four channels, alpha included.
Colour operator*(float s, Colour c);

/// Channel-wise blend from x to y with t clamped to 0..1; t = 0 gives x and t = 1 gives y exactly.
Colour ColourLerp(Colour x, Colour y, float t);

/// Converts one linear channel value to sRGB; 0 and below (and NaN) give 0, 1 gives exactly 1.
float LinearToGamma(float v);
/// Converts the red, green and blue channels from linear to sRGB; alpha is kept as it is.
Colour LinearToGamma(Colour c);
