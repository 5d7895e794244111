// The voice's source: a sine read through a warped phase, giving a buzzy, asymmetric wave.
#include "synth/SourceWave.h"

#include "core/Constants.h"
#include "synth/CyclePhase.h"

#include <array>

namespace yammle {

namespace {

void fillScalar(std::span<double> samples, double phaseIncrement) {
    double phase = 0.0;
    for (double& sample : samples) {
        sample = std::sin(TWO_PI * shapePhase(phase));
        phase = advanceCyclePhase(phase, phaseIncrement);
    }
}

// shapePhase split around its sine: the sine's argument, then the warped phase from the sine.
double warpArgument(double phase) {
    return phase < 0.5 ? phase : 1.0 - phase;
}
double warpedPhase(double phase, double sineOfArgument) {
    return phase < 0.5 ? 0.35 * sineOfArgument : 0.5 + 0.35 * sineOfArgument;
}

void fillVector(std::span<double> samples, double phaseIncrement) {
    std::array<double, VECTOR_BLOCK_SIZE> phases{};
    double phase = 0.0;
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
}

} // namespace

void fillSourceWave(std::span<double> samples, double phaseIncrement, MathPath path) {
    if (path == MathPath::Vector) {
        fillVector(samples, phaseIncrement);
    } else {
        fillScalar(samples, phaseIncrement);
    }
}

} // namespace yammle
