// The Metallic effect: two cascaded feedback comb filters with random gains and delays.
#pragma once

#include "core/RandomSource.h"

#include <cstdint>
#include <span>

namespace yammle {

struct MetallicParameters {
    double gain1 = 0.5;   // 0.50..0.99
    double gain2 = 0.5;   // 0.50..0.99
    int32_t delay1 = 100; // 100..500 samples
    int32_t delay2 = 400; // 400..2500 samples

    bool operator==(const MetallicParameters&) const = default;
};

// Draws gain1, gain2, delay1 and delay2, in that order.
[[nodiscard]] MetallicParameters drawMetallicParameters(RandomSource& random);

// Runs the samples through the comb y[i] = x[i] + gain1·y[i − delay1] and its output through
// y[i] = x[i] + gain2·y[i − delay2]. Nothing limits the level. delay1 is at most 500.
void applyMetallic(std::span<double> samples, const MetallicParameters& parameters);

} // namespace yammle
