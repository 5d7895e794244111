// The voice's source: a sine read through a warped phase, giving a buzzy, asymmetric wave.
#pragma once

#include "core/Constants.h"

#include <cmath>

namespace yammle {

// Warps a phase in cycles (0 to 1): 0.35·sin(x) below one half, 0.5 + 0.35·sin(1 − x) from one
// half on, the sines taking x as radians. The warped phase rises from 0 to 0.1678 over the
// first half cycle and falls from 0.6678 to 0.5 over the second.
[[nodiscard]] inline double shapePhase(double x) {
    return x < 0.5 ? 0.35 * std::sin(x) : 0.5 + 0.35 * std::sin(1.0 - x);
}

// The source wave at a fixed pitch, one sample per call of next(), starting at phase 0. Its
// samples rise from 0 to about 0.87, jump to about −0.87 at the half cycle and rise back to 0.
class SourceWave {
  public:
    explicit SourceWave(double phaseIncrement) : phaseIncrement(phaseIncrement) {}

    [[nodiscard]] double next() {
        const double sample = std::sin(TWO_PI * shapePhase(phase));
        phase = phase + phaseIncrement;
        // A phase that lands exactly on 1.0 is used once (shapePhase(1.0) = 0.5) before it wraps.
        if (phase > 1.0) {
            phase = phase - 1.0;
        }
        return sample;
    }

  private:
    double phaseIncrement;
    double phase = 0.0;
};

} // namespace yammle
