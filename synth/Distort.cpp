// The Distort effect: a memoryless odd waveshaper with a randomly drawn shape.
#include "synth/Distort.h"

#include <cmath>

namespace yammle {

void applyDistort(std::span<double> samples, RandomSource& random) {
    const double shape = randomRange(random, 1, 2);
    for (double& x : samples) {
        const double magnitude = std::abs(x);
        x = x * (magnitude + shape) / (x * x + (shape - 1.0) * magnitude + 1.0);
    }
}

} // namespace yammle
