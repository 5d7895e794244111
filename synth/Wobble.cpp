// The Wobble effect: a sinusoidal tremolo whose gain swings between 0.1 and 0.9.
#include "synth/Wobble.h"

#include "core/Constants.h"
#include "synth/CyclePhase.h"

#include <array>
#include <cmath>

namespace yammle {

namespace {

double gainAt(double sineOfPhase) {
    return 0.5 - 0.4 * sineOfPhase;
}

void applyScalar(std::span<double> samples, double phaseStep) {
    double phase = 0.0;
    for (double& x : samples) {
        x = x * gainAt(std::sin(TWO_PI * phase));
        phase = advanceCyclePhase(phase, phaseStep);
    }
}

// The phases first, then their sines a block at a time, then the gains.
void applyVector(std::span<double> samples, double phaseStep) {
    std::array<double, VECTOR_BLOCK_SIZE> sines{};
    double phase = 0.0;
    forEachVectorBlock(samples, [&](std::span<double> block) {
        for (size_t i = 0; i < block.size(); ++i) {
            sines[i] = TWO_PI * phase;
            phase = advanceCyclePhase(phase, phaseStep);
        }
        vectorSinesInPlace(std::span<double>(sines.data(), block.size()));
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = block[i] * gainAt(sines[i]);
        }
    });
}

} // namespace

void applyWobble(std::span<double> samples, const WobbleParameters& parameters, MathPath path) {
    // The square is taken in integers before the two divisions.
    const int32_t rate = parameters.wobbleRate;
    const double phaseStep = (rate * rate) / 100.0 / SAMPLE_RATE;
    if (path == MathPath::Vector) {
        applyVector(samples, phaseStep);
    } else {
        applyScalar(samples, phaseStep);
    }
}

} // namespace yammle
