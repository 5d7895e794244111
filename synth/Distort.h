// The Distort effect: a memoryless odd waveshaper with a randomly drawn shape.
#pragma once

#include "core/RandomSource.h"

#include <cstdint>
#include <span>

namespace yammle {

struct DistortParameters {
    int32_t shape = 1; // 1 or 2

    bool operator==(const DistortParameters&) const = default;
};

// Draws shape a = RandomRange(1, 2).
[[nodiscard]] DistortParameters drawDistortParameters(RandomSource& random);

// Maps every sample x to x·(|x| + a) / (x² + (a − 1)·|x| + 1): odd, 0 → 0, ±1 → ±1, magnitudes
// below 1 raised, large magnitudes tending to ±1. The denominator is never below 1.
void applyDistort(std::span<double> samples, const DistortParameters& parameters);

} // namespace yammle
