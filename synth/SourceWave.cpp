// The voice's source: a sine read through a warped phase, giving a buzzy, asymmetric wave.
#include "synth/SourceWave.h"

#include "core/Constants.h"
#include "synth/CyclePhase.h"

#include <array>

namespace yammle {

namespace {

// Each fill starts at phase and returns the phase after its last sample.
double fillScalar(std::span<double> samples, double phaseIncrement, double phase) {
    for (double& sample : samples) {
        sample = std::sin(TWO_PI * shapePhase(phase));
        phase = advanceCyclePhase(phase, phaseIncrement);
    }
    return phase;
}

// shapePhase split around its sine: the sine's argument, then the warped phase from the sine.
double warpArgument(double phase) {
    return phase < 0.5 ? phase : 1.0 - phase;
}
// Written as a sum in both halves (0 + y is y itself for the sines' non-negative y here), so
// that a loop over it needs no branch and takes several phases at once.
double warpedPhase(double phase, double sineOfArgument) {
    const double offset = phase < 0.5 ? 0.0 : 0.5;
    return offset + 0.35 * sineOfArgument;
}

double fillVector(std::span<double> samples, double phaseIncrement, double phase) {
    std::array<double, VECTOR_BLOCK_SIZE> phases{};
    forEachVectorBlock(samples, [&](std::span<double> block) {
        for (size_t i = 0; i < block.size(); ++i) {
            phases[i] = phase;
            block[i] = warpArgument(phase);
            phase = advanceCyclePhase(phase, phaseIncrement);
        }
        vectorSinesInPlace(block);
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = TWO_PI * warpedPhase(phases[i], block[i]);
        }
        vectorSinesInPlace(block);
    });
    return phase;
}

double fillFrom(std::span<double> samples, double phaseIncrement, MathPath path, double phase) {
    return path == MathPath::Vector ? fillVector(samples, phaseIncrement, phase)
                                    : fillScalar(samples, phaseIncrement, phase);
}

} // namespace

void fillSourceWave(std::span<double> samples, double phaseIncrement, MathPath path) {
    (void)fillFrom(samples, phaseIncrement, path, 0.0);
}

std::span<const double> sourceWave(WaveTables& tables, double phaseIncrement, size_t count,
                                   MathPath path) {
    // The phase is a running sum from 0, so a table goes on exactly where it stopped.
    return tables.values({WaveKind::SourceWave, phaseIncrement, path}, count,
                         [&](std::span<double> added, size_t /*firstIndex*/, double phase) {
                             return fillFrom(added, phaseIncrement, path, phase);
                         });
}

} // namespace yammle
