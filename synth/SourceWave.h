// The voice's source: a sine read through a warped phase, giving a buzzy, asymmetric wave.
#pragma once

#include "synth/VectorMath.h"
#include "synth/WaveTables.h"

#include <cmath>
#include <cstddef>
#include <span>

namespace yammle {

// The warp of a phase x in cycles (0 to 1), split around its sine so that a block of phases takes
// its sines at once: the sine's argument, x below one half and 1 − x from one half on, ...
[[nodiscard]] inline double warpArgument(double x) {
    return x < 0.5 ? x : 1.0 - x;
}
// ... and the warped phase from the argument's sine: 0.35·sin below one half, 0.5 + 0.35·sin from
// one half on. Written as a sum in both halves (0 + y is y itself for the sines' non-negative y
// here), so that a loop over it needs no branch.
[[nodiscard]] inline double warpedPhase(double x, double sineOfArgument) {
    const double offset = x < 0.5 ? 0.0 : 0.5;
    return offset + 0.35 * sineOfArgument;
}
// The warp whole, the sine taking the argument as radians: the warped phase rises from 0 to
// 0.1678 over the first half cycle and falls from 0.6678 to 0.5 over the second.
[[nodiscard]] inline double shapePhase(double x) {
    return warpedPhase(x, std::sin(warpArgument(x)));
}

// Fills samples with the source wave at a fixed pitch, sin(TWO_PI·shapePhase(phase)), the phase
// starting at 0 and advancing by phaseIncrement cycles per sample. Its samples rise from 0 to
// about 0.87, jump to about −0.87 at the half cycle and rise back to 0. The phases are computed
// first and then both sines a block at a time, on the given path.
void fillSourceWave(std::span<double> samples, double phaseIncrement,
                    MathPath path = chosenMathPath());

// The first count samples of the same wave, read from tables where an earlier segment at this
// pitch and on this path left them. The span holds until tables is next used.
[[nodiscard]] std::span<const double> sourceWave(WaveTables& tables, double phaseIncrement,
                                                 size_t count, MathPath path);

} // namespace yammle
