// The Chorus effect: each sample mixed with a copy read at a sinusoidally swept delay.
#pragma once

#include "core/RandomSource.h"
#include "synth/Lanes.h"
#include "synth/WaveTables.h"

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

// applyChorus's mix of chorus.input into chorus.output from sample `from` on, with the sweep
// given: eight samples at a time where the processor has the lanes, one at a time around read
// positions that only their text decides.
void mixChorus(const ChorusMix& chorus, size_t from);

} // namespace yammle
