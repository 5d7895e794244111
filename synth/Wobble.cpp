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

// Each fill starts at phase and returns the phase after its last gain.
double fillScalar(std::span<double> gains, double phaseStep, double phase) {
    for (double& gain : gains) {
        gain = gainAt(std::sin(TWO_PI * phase));
        phase = advanceCyclePhase(phase, phaseStep);
    }
    return phase;
}

// The phases first, then their sines a block at a time, then the gains.
double fillVector(std::span<double> gains, double phaseStep, double phase) {
    forEachVectorBlock(gains, [&](std::span<double> block) {
        for (double& value : block) {
            value = TWO_PI * phase;
            phase = advanceCyclePhase(phase, phaseStep);
        }
        vectorSinesInPlace(block);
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
                          return path == MathPath::Vector ? fillVector(added, phaseStep, phase)
                                                          : fillScalar(added, phaseStep, phase);
                      });
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = samples[i] * gains[i];
    }
}

} // namespace yammle
