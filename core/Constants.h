// Numeric constants shared by synthesis, planning and playback.
#pragma once

#include <cstdint>

namespace yammle {

// The program's one sample rate: mono audio at 44100 samples per second. SAMPLE_RATE is the
// same number for the floating-point formulas.
inline constexpr int32_t SAMPLE_RATE_HZ = 44100;
inline constexpr double SAMPLE_RATE = SAMPLE_RATE_HZ;

// 2π and π rounded to fifteen significant digits. The resonators, the source wave and the
// tremolo use these rounded values (not the exact doubles) so that their output matches
// the program's reference sequences sample for sample.
inline constexpr double TWO_PI = 6.28318530717958;
inline constexpr double PI = 3.14159265358979;

} // namespace yammle
