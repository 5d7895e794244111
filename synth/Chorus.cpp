// The Chorus effect: a modulated delay line, its length swept sinusoidally between two limits and
// read by linear interpolation (the classic chorus of delay-line modulation, as Dattorro
// describes it), mixed half and half with the direct signal.
#include "synth/Chorus.h"

#include "core/Constants.h"
#include "synth/ChorusDelays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace yammle {

namespace {
// The sweep's sine at t samples after it starts, for t from 0 to count − 1. It stays the C
// library's sine on every path: read positions are decided by rounding, and a last-bit change
// there could change a whole sample.
std::span<const double> chorusSweep(WaveTables& tables, double rateHz, size_t count) {
    // 2π at full precision here, unlike the rounded TWO_PI of the tremolo.
    const double sweepRadiansPerSecond = 8 * std::atan(1.0) * rateHz;
    // The sweep goes by the time t alone, so it keeps no phase.
    return tables.values({WaveKind::ChorusSweep, rateHz, MathPath::Scalar}, count,
                         [&](std::span<double> added, size_t firstIndex, double /*phase*/) {
                             for (size_t i = 0; i < added.size(); ++i) {
                                 const auto t = static_cast<double>(firstIndex + i);
                                 added[i] = std::sin(sweepRadiansPerSecond * t / SAMPLE_RATE);
                             }
                             return 0.0;
                         });
}

} // namespace

ChorusParameters drawChorusParameters(RandomSource& random, int32_t chorusAmount) {
    const int32_t rateTenthsHz = randomRange(random, 5, chorusAmount);
    const int32_t depthPercent = randomRange(random, 5, chorusAmount);
    const int32_t baseDelayMs = randomRange(random, 5, chorusAmount);
    return {static_cast<double>(baseDelayMs), static_cast<double>(depthPercent),
            rateTenthsHz / 10.0, 100.0};
}

void applyChorus(std::span<double> samples, const ChorusParameters& parameters,
                 WaveTables& tables) {
    const ChorusDelays delays = deriveChorusDelays(parameters.baseDelayMs, parameters.depthPercent);
    // Every element is written below before it is read, so the work array needs no zeroing.
    const std::span<double> chorusOut = tables.workspace(samples.size());
    const std::span<const double> input = samples;
    const auto count = static_cast<int64_t>(samples.size());
    const int64_t startIndex = std::min<int64_t>(delays.startIndex, count);

    // Before the sweep starts there is nothing to mix in; the direct sample is still halved.
    for (int64_t i = 0; i < startIndex; ++i) {
        chorusOut[i] = input[i] / 2;
    }

    // The sweep is taken first, from tables where an earlier segment at this rate left it; the
    // loop over the reads is then free of calls, so the processor works on many at once.
    const std::span<const double> sweeps =
        chorusSweep(tables, parameters.rateHz, static_cast<size_t>(count - startIndex));
    const ChorusMix chorus{input.data(),
                           chorusOut.data(),
                           input.size(),
                           sweeps.data(),
                           static_cast<size_t>(startIndex),
                           static_cast<double>(delays.minDelay),
                           static_cast<double>(delays.maxDelay),
                           parameters.wetPercent / 100};
    mixChorus(chorus, static_cast<size_t>(startIndex));
    std::copy(chorusOut.begin(), chorusOut.end(), samples.begin());
}

} // namespace yammle
