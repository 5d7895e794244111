// The Metallic effect: two cascaded feedback comb filters with random gains and delays.
#pragma once

#include "core/RandomSource.h"

#include <span>

namespace yammle {

// Draws gain1 and gain2 (0.50..0.99), delay1 (100..500 samples) and delay2 (400..2500 samples)
// in that order, then runs the samples through the comb y[i] = x[i] + gain1·y[i − delay1]
// and its output through y[i] = x[i] + gain2·y[i − delay2]. Nothing limits the level.
void applyMetallic(std::span<double> samples, RandomSource& random);

} // namespace yammle
