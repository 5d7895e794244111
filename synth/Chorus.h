// The Chorus effect: each sample mixed with a copy read at a sinusoidally swept delay.
#pragma once

#include "core/RandomSource.h"
#include "synth/WaveTables.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace yammle {

struct ChorusParameters {
    double baseDelayMs = 5;  // shortest delay
    double depthPercent = 5; // how much longer the longest delay is, in percent of the shortest
    double rateHz = 0.5;     // sweep frequency
    double wetPercent = 100; // level of the delayed copy

    bool operator==(const ChorusParameters&) const = default;
};

// Draws three whole numbers from 5 to chorusAmount, in this order: the rate in tenths of a Hz,
// the depth in percent and the base delay in ms; the wet level is always 100 %.
[[nodiscard]] ChorusParameters drawChorusParameters(RandomSource& random, int32_t chorusAmount);

// Rewrites samples in place. Every delayed read sees the samples as they were when the call
// began. The sweep is read from tables where an earlier segment at this rate left it.
void applyChorus(std::span<double> samples, const ChorusParameters& parameters, WaveTables& tables);

// What the chorus mixes: input holds the segment's count samples, sweeps the sweep's sine from
// sample sweepStart on, and output receives the mix.
struct ChorusMix {
    const double* input = nullptr;
    double* output = nullptr;
    size_t count = 0;
    const double* sweeps = nullptr;
    size_t sweepStart = 0;
    double minDelay = 0.0;
    double maxDelay = 0.0;
    double wetLevel = 0.0;
};

// applyChorus's mix of chorus.input into chorus.output from sample `from` on, with the sweep
// given, a vector of samples at a time. Each sample is mixed half and half with the copy read at
// position = index − delay, delay = (minDelay + maxDelay + sweep·(maxDelay − minDelay)) / 2:
// a position whose text with 8 decimals ends in ".00000000" reads the sample at
// index − ⌊delay⌋ (index 0 when that is negative; note that a position just above a whole
// number k reads k + 1); every other is rounded to 10 decimals, its whole part (negative ones
// clamped to 0) picks samples n and n + 1 and its ten decimals are the weight f of the second:
// x[n]·(1 − f) + x[n + 1]·f (−3.25 gives 0.75·x[0] + 0.25·x[1]).
void mixChorus(const ChorusMix& chorus, size_t from);

} // namespace yammle
