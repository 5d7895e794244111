// The Wobble effect: a sinusoidal tremolo whose gain swings between 0.1 and 0.9.
#pragma once

#include "synth/VectorMath.h"
#include "synth/WaveTables.h"

#include <cstdint>
#include <span>

namespace yammle {

// Wobble draws nothing: its one parameter is the setting wobbleRate (10..80).
struct WobbleParameters {
    int32_t wobbleRate = 23;

    bool operator==(const WobbleParameters&) const = default;
};

// Multiplies sample i by 0.5 − 0.4·sin(TWO_PI·phase), the phase starting at 0 and advancing by
// wobbleRate² / 100 / SAMPLE_RATE cycles per sample (1 to 64 Hz). The vector path computes
// the phases first and their sines a block at a time; the rest of the arithmetic is the same.
// The gains are read from tables where an earlier segment at this rate left them.
void applyWobble(std::span<double> samples, const WobbleParameters& parameters, WaveTables& tables,
                 MathPath path = chosenMathPath());

} // namespace yammle
