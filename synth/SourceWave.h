// The voice's source: a sine read through a warped phase, giving a buzzy, asymmetric wave.
#pragma once

#include "synth/VectorMath.h"
#include "synth/WaveTables.h"

#include <cmath>
#include <cstddef>
#include <span>

namespace yammle {

// Warps a phase in cycles (0 to 1): 0.35·sin(x) below one half, 0.5 + 0.35·sin(1 − x) from one
// half on, the sines taking x as radians. The warped phase rises from 0 to 0.1678 over the
// first half cycle and falls from 0.6678 to 0.5 over the second.
[[nodiscard]] inline double shapePhase(double x) {
    return x < 0.5 ? 0.35 * std::sin(x) : 0.5 + 0.35 * std::sin(1.0 - x);
}

// Fills samples with the source wave at a fixed pitch, sin(TWO_PI·shapePhase(phase)), the phase
// starting at 0 and advancing by phaseIncrement cycles per sample. Its samples rise from 0 to
// about 0.87, jump to about −0.87 at the half cycle and rise back to 0. The vector path
// computes the phases first and then both sines a block at a time; the arithmetic around the
// sines is the same on both paths.
void fillSourceWave(std::span<double> samples, double phaseIncrement,
                    MathPath path = chosenMathPath());

// The first count samples of the same wave, read from tables where an earlier segment at this
// pitch and on this path left them. The span holds until tables is next used.
[[nodiscard]] std::span<const double> sourceWave(WaveTables& tables, double phaseIncrement,
                                                 size_t count, MathPath path);

} // namespace yammle
