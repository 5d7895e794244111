// Peak normalisation of a segment.
#include "synth/Normalize.h"

#include <cmath>

void normalizeSegment(std::span<double> samples) {
    double peak = 0.0;
    for (const double x : samples) {
        if (std::abs(x) > peak) {
            peak = std::abs(x);
        }
    }
    if (peak > 0.0) {
        for (double& x : samples) {
            x = x / peak;
        }
    }
}
