// The Chorus effect: each sample mixed with a copy read at a sinusoidally swept delay.
#pragma once

#include <span>

namespace yammle {

// Rewrites samples in place. baseDelayMs: shortest delay; depthPercent: how much longer the
// longest delay is, in percent of the shortest; rateHz: sweep frequency; wetPercent: level of
// the delayed copy. Every delayed read sees the samples as they were when the call began.
void applyChorus(std::span<double> samples, double baseDelayMs, double depthPercent, double rateHz,
                 double wetPercent);

} // namespace yammle
