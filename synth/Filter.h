// The Filter effect: Paul Kellett's resonant two-pole filter, as a low-pass or a band-pass.
#pragma once

#include "core/RandomSource.h"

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

// The most filters any processor runs side by side.
inline constexpr size_t MOST_FILTER_LANES = 8;

// How many filters applyFilters runs side by side on this processor: 8 in AVX-512 lanes, else 2.
[[nodiscard]] size_t filterLanes();

// Filters each job's samples in place, each exactly as applyFilter would, several at once: up to
// eight in lanes where sideBySide is 8, the processor has the lanes and they pay (eightLanesPay),
// else two at a time. Each sample waits for the one before it, so one filter leaves the processor
// idle most of the time; several side by side take little longer than one.
void applyFilters(std::span<const FilterJob> jobs, size_t sideBySide = filterLanes());

} // namespace yammle
