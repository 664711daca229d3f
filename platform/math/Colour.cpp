#include "platform/math/Colour.h"

#include <glm/common.hpp>

#include <cmath>

Colour operator+(Colour x, Colour y) {
    return Colour{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

Colour operator-(Colour x, Colour y) {
    return Colour{x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}

Colour operator*(Colour x, Colour y) {
    return Colour{x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

Colour operator*(Colour c, float s) {
    return Colour{c.r * s, c.g * s, c.b * s, c.a * s};
}

Colour operator*(float s, Colour c) {
    return c * s;
}

Colour ColourLerp(Colour x, Colour y, float t) {
    // Weighted as x(1-t) + y t rather than x + (y-x)t, so that the ends are hit exactly: fades
    // rely on their last step writing the target colour itself.
    const float s = glm::clamp(t, 0.0f, 1.0f);
    return x * (1.0f - s) + y * s;
}

float LinearToGamma(float v) {
    // Written so that NaN falls into the first branch too.
    if (!(v > 0.0f)) {
        return 0.0f;
    }
    if (v <= 0.0031308f) {
        return 12.92f * v;
    }
    // Worked in double and rounded once: in float, 1.055f - 0.055f is one step below 1, and a fade
    // to white must end on 1 itself.
    return static_cast<float>(1.055 * std::pow(static_cast<double>(v), 1.0 / 2.4) - 0.055);
}

Colour LinearToGamma(Colour c) {
    return Colour{LinearToGamma(c.r), LinearToGamma(c.g), LinearToGamma(c.b), c.a};
}
