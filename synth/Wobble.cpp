// The Wobble effect: a sinusoidal tremolo whose gain swings between 0.1 and 0.9.
#include "synth/Wobble.h"

#include "core/Constants.h"
#include "synth/CyclePhase.h"

#include <array>

namespace yammle {

namespace {

double gainAt(double sineOfPhase) {
    return 0.5 - 0.4 * sineOfPhase;
}

// The phases first, then their sines a block at a time, then the gains; starts at phase and
// returns the phase after the last gain.
double fillGains(std::span<double> gains, double phaseStep, MathPath path, double phase) {
    forEachVectorBlock(gains, [&](std::span<double> block) {
        for (double& value : block) {
            value = TWO_PI * phase;
            phase = advanceCyclePhase(phase, phaseStep);
        }
        sinesInPlace(block, path);
        for (double& value : block) {
            value = gainAt(value);
        }
    });
    return phase;
}

} // namespace

void applyWobble(std::span<double> samples, const WobbleParameters& parameters, WaveTables& tables,
                 MathPath path) {
    // The square is taken in integers before the two divisions.
    const int32_t rate = parameters.wobbleRate;
    const double phaseStep = (rate * rate) / 100.0 / SAMPLE_RATE;
    const std::span<const double> gains =
        tables.values({WaveKind::TremoloGain, phaseStep, path}, samples.size(),
                      [&](std::span<double> added, size_t /*firstIndex*/, double phase) {
                          return fillGains(added, phaseStep, path, phase);
                      });
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = samples[i] * gains[i];
    }
}

} // namespace yammle
