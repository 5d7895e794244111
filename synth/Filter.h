// The Filter effect: Paul Kellett's resonant two-pole filter, as a low-pass or a band-pass.
#pragma once

#include "core/RandomSource.h"

#include <span>

namespace yammle {

// Draws the mode (1 low-pass, 2 band-pass), the cutoff (125..350 Hz for low-pass,
// 100..7349 Hz for band-pass) and the resonance (0.01..1.00) in that order, then filters the
// samples in place from a resting state.
void applyFilter(std::span<double> samples, RandomSource& random);

} // namespace yammle
