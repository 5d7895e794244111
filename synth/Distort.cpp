// The Distort effect: a memoryless odd waveshaper with a randomly drawn shape.
#include "synth/Distort.h"

#include <cmath>

namespace yammle {

DistortParameters drawDistortParameters(RandomSource& random) {
    return {randomRange(random, 1, 2)};
}

void applyDistort(std::span<double> samples, const DistortParameters& parameters) {
    const double shape = parameters.shape;
    for (double& x : samples) {
        const double magnitude = std::abs(x);
        x = x * (magnitude + shape) / (x * x + (shape - 1.0) * magnitude + 1.0);
    }
}

} // namespace yammle
