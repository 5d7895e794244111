// The Filter effect: Paul Kellett's resonant two-pole filter, as a low-pass or a band-pass.
#pragma once

#include "core/RandomSource.h"
#include "synth/LanePolicy.h"

#include <cstdint>
#include <span>

namespace yammle {

enum class FilterMode { LowPass = 1, BandPass = 2 };

struct FilterParameters {
    FilterMode mode = FilterMode::LowPass;
    int32_t cutoffHz = 125;  // 125..350 for low-pass, 100..7349 for band-pass
    double resonance = 0.01; // 0.01..1.00

    bool operator==(const FilterParameters&) const = default;
};

// Draws the mode (1 low-pass, 2 band-pass), the cutoff and the resonance, in that order.
[[nodiscard]] FilterParameters drawFilterParameters(RandomSource& random);

// The filter's coefficients: f = 2·sin(π·cutoff / fs), and the feedback of its band output,
// resonance + resonance / (1 − f), which runs into thousands for a resonant band-pass near the
// top cutoff.
struct FilterCoefficients {
    double f = 0.0;
    double feedback = 0.0;
};
[[nodiscard]] FilterCoefficients filterCoefficients(const FilterParameters& parameters);

// Filters the samples in place from a resting state.
void applyFilter(std::span<double> samples, const FilterParameters& parameters);

// A run of samples and the filter for it.
struct FilterJob {
    std::span<double> samples;
    FilterParameters parameters;
};

// Filters each job's samples in place, each exactly as applyFilter would, sideBySide of them side
// by side: 1, 2 or filterLanes(), a number between taking the one below. Each filtered sample
// waits for the one before, so the lanes cost little more than the longest run alone, however
// short the others. The jobs' samples do not overlap.
void applyFilters(std::span<const FilterJob> jobs, size_t sideBySide = filterLanes());

} // namespace yammle
