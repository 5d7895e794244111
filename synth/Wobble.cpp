// The Wobble effect: a sinusoidal tremolo whose gain swings between 0.1 and 0.9.
#include "synth/Wobble.h"

#include "core/Constants.h"

#include <cmath>

namespace yammle {

void applyWobble(std::span<double> samples, const WobbleParameters& parameters) {
    // The square is taken in integers before the two divisions.
    const int32_t rate = parameters.wobbleRate;
    const double phaseStep = (rate * rate) / 100.0 / SAMPLE_RATE;
    double phase = 0.0;
    for (double& x : samples) {
        x = x * (0.5 - 0.4 * std::sin(TWO_PI * phase));
        phase = phase + phaseStep;
        // A phase that lands exactly on 1.0 is used once before it wraps.
        if (phase > 1.0) {
            phase = phase - 1.0;
        }
    }
}

} // namespace yammle
