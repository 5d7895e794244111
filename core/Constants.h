// Numeric constants shared by synthesis, planning and playback.
#pragma once

namespace yammle {

// The program's one sample rate: mono audio at 44100 samples per second.
inline constexpr double SAMPLE_RATE = 44100.0;

// 2π and π rounded to fifteen significant digits. The resonators, the source wave and the
// tremolo use these rounded values (not the exact doubles) so that their output matches
// the program's reference sequences sample for sample.
inline constexpr double TWO_PI = 6.28318530717958;
inline constexpr double PI = 3.14159265358979;

} // namespace yammle
