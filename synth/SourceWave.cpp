// The voice's source: a sine read through a warped phase, giving a buzzy, asymmetric wave.
#include "synth/SourceWave.h"

#include "core/Constants.h"
#include "synth/CyclePhase.h"

#include <array>

namespace yammle {

namespace {

// Starts at phase and returns the phase after the last sample.
double fillFrom(std::span<double> samples, double phaseIncrement, MathPath path, double phase) {
    std::array<double, VECTOR_BLOCK_SIZE> phases{};
    forEachVectorBlock(samples, [&](std::span<double> block) {
        for (size_t i = 0; i < block.size(); ++i) {
            phases[i] = phase;
            block[i] = warpArgument(phase);
            phase = advanceCyclePhase(phase, phaseIncrement);
        }
        sinesInPlace(block, path);
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = TWO_PI * warpedPhase(phases[i], block[i]);
        }
        sinesInPlace(block, path);
    });
    return phase;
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
