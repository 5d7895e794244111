// How many runs of samples each stage works on side by side on the chosen target, and when that
// pays: the one place that decides it.
#pragma once

#include <cstddef>

namespace yammle {

// The most lanes of doubles any target has (AVX-512's eight).
inline constexpr size_t MOST_LANES = 8;

// The lanes of doubles in a vector of the chosen target: 8 (AVX-512), 4 (AVX2), 2 (NEON, the
// baseline's 128 bits).
[[nodiscard]] size_t vectorLanes();

// Voices rendered side by side: the vector's lanes from four up; narrower vectors render one at a
// time, since a step of their lanes costs about as much as their voices one after another.
[[nodiscard]] size_t voiceLanes();

// Filters run side by side: the vector's lanes. Each filtered sample waits for the one before, so
// one filter leaves the processor idle most of the time, and several take little longer.
[[nodiscard]] size_t filterLanes();

// A group runs in the lanes as long as its longest run, and a step of all lanes costs about as
// much as four samples one at a time: the lanes pay where the runs keep at least half of them
// busy. Two lanes always pay.
[[nodiscard]] inline bool lanesPay(size_t totalSamples, size_t longestSamples, size_t lanes) {
    return 2 * totalSamples >= lanes * longestSamples;
}

} // namespace yammle
