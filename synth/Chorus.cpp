// The Chorus effect: a modulated delay line, its length swept sinusoidally between two limits and
// read by linear interpolation (the classic chorus of delay-line modulation, as Dattorro
// describes it), mixed half and half with the direct signal.
#include "synth/Chorus.h"

#include "core/Constants.h"
#include "synth/ChorusDelays.h"
#include "synth/ChorusRead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

namespace yammle {

namespace {
constexpr size_t CHORUS_BLOCK_SIZE = 256;
}

ChorusParameters drawChorusParameters(RandomSource& random, int32_t chorusAmount) {
    const int32_t rateTenthsHz = randomRange(random, 5, chorusAmount);
    const int32_t depthPercent = randomRange(random, 5, chorusAmount);
    const int32_t baseDelayMs = randomRange(random, 5, chorusAmount);
    return {static_cast<double>(baseDelayMs), static_cast<double>(depthPercent),
            rateTenthsHz / 10.0, 100.0};
}

void applyChorus(std::span<double> samples, const ChorusParameters& parameters) {
    const ChorusDelays delays = deriveChorusDelays(parameters.baseDelayMs, parameters.depthPercent);
    // Every element is written below before it is read, so the work array needs no zeroing.
    // Should it not be available, the segment is left as it is rather than throwing.
    const std::unique_ptr<double[]> chorusOut(new (std::nothrow) double[samples.size()]);
    if (!chorusOut) {
        return;
    }
    const std::span<const double> input = samples;
    const auto count = static_cast<int64_t>(samples.size());
    const int64_t startIndex = std::min<int64_t>(delays.startIndex, count);

    // Before the sweep starts there is nothing to mix in; the direct sample is still halved.
    for (int64_t i = 0; i < startIndex; ++i) {
        chorusOut[i] = input[i] / 2;
    }

    const double minDelay = delays.minDelay;
    const double maxDelay = delays.maxDelay;
    // 2π at full precision here, unlike the rounded TWO_PI of the tremolo.
    const double sweepRadiansPerSecond = 8 * std::atan(1.0) * parameters.rateHz;
    const double wetLevel = parameters.wetPercent / 100;
    // A block's sweep is taken first, then its reads: a loop free of calls lets the processor
    // work on many samples' reads at once.
    std::array<double, CHORUS_BLOCK_SIZE> sweeps{};
    for (int64_t blockStart = startIndex; blockStart < count; blockStart += CHORUS_BLOCK_SIZE) {
        const int64_t blockEnd = std::min<int64_t>(blockStart + CHORUS_BLOCK_SIZE, count);
        for (int64_t i = blockStart; i < blockEnd; ++i) {
            const auto t = static_cast<double>(i - startIndex);
            sweeps[static_cast<size_t>(i - blockStart)] =
                std::sin(sweepRadiansPerSecond * t / SAMPLE_RATE);
        }
        for (int64_t i = blockStart; i < blockEnd; ++i) {
            const double sweep = sweeps[static_cast<size_t>(i - blockStart)];
            // Between minDelay and maxDelay; the midpoint when t is 0.
            const double delay = (minDelay + maxDelay + sweep * (maxDelay - minDelay)) / 2;
            // Negative when the delay outgrows the time since the segment began.
            const double position = static_cast<double>(i) - delay;
            chorusOut[i] = (input[i] + wetLevel * readDelayed(input, i, delay, position)) / 2;
        }
    }
    std::copy(chorusOut.get(), chorusOut.get() + count, samples.begin());
}

} // namespace yammle
