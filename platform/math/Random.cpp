/*
 * Both range functions draw from one shared generator, so each draw changes what later calls
 * return.
 */
#include "platform/math/Random.h"

#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::mt19937::default_seed};
    return generator;
}

} // namespace

void SeedRandom(std::uint32_t seed) {
    Generator().seed(seed);
}

int RandomIndex(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // This distribution includes both ends, hence the - 1: 0 and 3 give 0, 1 or 2. The early
    // return keeps the subtraction from overflowing.
    std::uniform_int_distribution<int> distribution{minInclusive, maxExclusive - 1};
    return distribution(Generator());
}

float RandomRange(float min, float max) {
    // Also false for NaN bounds, which the distribution does not accept.
    if (!(max > min)) {
        return min;
    }
    std::uniform_real_distribution<float> distribution{min, max};
    return distribution(Generator());
}
