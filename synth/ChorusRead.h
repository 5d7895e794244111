// How the chorus reads its delayed copy: whole positions straight from the segment, all others
// by linear interpolation between two neighbours, each decided on the position's decimal text.
#pragma once

#include "synth/DecimalRounding.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace yammle {

// The segment's value at a fractional position. The position is rounded to 10 decimals; its
// whole part (negative ones clamped to 0) picks samples n and n + 1 and its ten decimals are
// the weight f of the second: x[n]·(1 − f) + x[n + 1]·f. A negative position thus reads the
// first two samples, weighted by the decimals of its magnitude (−3.25 gives 0.75·x[0] +
// 0.25·x[1]). Needs n + 1 inside the samples.
[[nodiscard]] inline double readInterpolated(std::span<const double> samples, double position) {
    const TenDecimalSplit split = splitAtTenDecimals(position);
    const auto n = static_cast<size_t>(std::max<int64_t>(split.wholePart, 0));
    return samples[n] * (1 - split.fraction) + samples[n + 1] * split.fraction;
}

// The delayed sample the chorus mixes in at index, with delay in samples (positive) and
// position = index − delay. A position that rounds to a whole number at 8 decimals reads the
// sample at index − ⌊delay⌋ uninterpolated (index 0 when that is negative); note that this
// index comes from the delay, not from the rounded position, so a position just above a whole
// number k reads k + 1. Every other position is read by readInterpolated.
[[nodiscard]] inline double readDelayed(std::span<const double> samples, int64_t index,
                                        double delay, double position) {
    if (isWholeAtEightDecimals(position)) {
        // The delay is positive, so truncation is its floor.
        const int64_t wholeIndex = index - static_cast<int64_t>(delay);
        return samples[wholeIndex > 0 ? static_cast<size_t>(wholeIndex) : 0];
    }
    return readInterpolated(samples, position);
}

} // namespace yammle
