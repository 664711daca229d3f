#pragma once

#include <cstdint>

// One shared generator for the game's random choices, for use from the main thread. It starts from
// a fixed seed, so that every run is the same until SeedRandom is called. Sequences are
// reproducible for a given standard library; the distributions are not the same across libraries.

/// Restarts the shared generator from a seed.
void SeedRandom(std::uint32_t seed);

/// A uniformly chosen whole number in [minInclusive, maxExclusive); minInclusive, without drawing,
/// when the range is empty.
int RandomIndex(int minInclusive, int maxExclusive);

/// A uniformly chosen number between min and max (max - min must be finite); min, without drawing,
/// when max <= min.
float RandomRange(float min, float max);
