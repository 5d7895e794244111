// The chorus's delay range and the index where its sweep starts, derived from its parameters.
#pragma once

#include <cstdint>

namespace yammle {

struct ChorusDelays {
    int32_t minDelay = 0;   // shortest delay, in samples
    int32_t maxDelay = 0;   // longest delay, in samples
    int32_t startIndex = 0; // first sample that gets a delayed copy; the sweep starts here
};

// minDelay = baseDelayMs · 44.1 and maxDelay = baseDelayMs · (1 + depthPercent / 100) · 44.1,
// each rounded with halves upwards (5 ms is 220.5 samples, hence 221); startIndex is their
// midpoint rounded with a half to the even neighbour (226.5 gives 226).
[[nodiscard]] ChorusDelays deriveChorusDelays(double baseDelayMs, double depthPercent);

} // namespace yammle
