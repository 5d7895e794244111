// The pitch of a run of samples as the ear takes it: the period at which the sound repeats itself
// most nearly, found by the cumulative mean normalised difference (the YIN method).
#pragma once

#include <optional>
#include <span>

namespace yammle {

// The fundamental in Hz between lowestHz and highestHz, or nothing when the run is too short
// for two periods of the lowest.
[[nodiscard]] std::optional<double> measurePitchHz(std::span<const float> samples,
                                                   double sampleRateHz, double lowestHz = 55.0,
                                                   double highestHz = 800.0);

} // namespace yammle
