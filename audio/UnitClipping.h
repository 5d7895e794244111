// Limiting samples to the range a sound device or an integer sample format can hold.
#pragma once

#include <cstdint>
#include <span>

namespace yammle {

// Limits every sample to ±1 and returns how many lay beyond.
int64_t clipToUnitRange(std::span<double> samples);

} // namespace yammle
