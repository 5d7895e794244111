// The Wobble effect: a sinusoidal tremolo whose gain swings between 0.1 and 0.9.
#pragma once

#include <cstdint>
#include <span>

namespace yammle {

// Multiplies sample i by 0.5 − 0.4·sin(TWO_PI·phase), the phase starting at 0 and advancing by
// wobbleRate² / 100 / SAMPLE_RATE cycles per sample (wobbleRate 10..80: 1 to 64 Hz).
// Draws nothing.
void applyWobble(std::span<double> samples, int32_t wobbleRate);

} // namespace yammle
