// The Filter effect: Paul Kellett's resonant filter, two cascaded one-pole low-passes whose
// difference (a band-pass) is fed back, used as a low-pass or as a band-pass.
#include "synth/Filter.h"

#include "core/Constants.h"

#include <cmath>

namespace yammle {

namespace {
// The highest cutoff, one sixth of the sample rate less 1 Hz, rounded to nearest (ties to even):
// at one sixth the coefficient f would reach 1 and the feedback 1 / (1 − f) would blow up.
int32_t highestCutoffHz() {
    const double pi = 4.0 * std::atan(1.0);
    return static_cast<int32_t>(std::nearbyint(SAMPLE_RATE * std::asin(0.5) / pi - 1.0));
}
} // namespace

FilterParameters drawFilterParameters(RandomSource& random) {
    FilterParameters parameters;
    parameters.mode = static_cast<FilterMode>(randomRange(random, 1, 2));
    parameters.cutoffHz = parameters.mode == FilterMode::LowPass
                              ? randomRange(random, 125, 350)
                              : randomRange(random, 100, highestCutoffHz());
    parameters.resonance = randomRange(random, 1, 100) / 100.0;
    return parameters;
}

FilterCoefficients filterCoefficients(const FilterParameters& parameters) {
    const double pi = 4.0 * std::atan(1.0);
    const double f = 2.0 * std::sin(pi * parameters.cutoffHz / SAMPLE_RATE);
    return {f, parameters.resonance + parameters.resonance / (1.0 - f)};
}

void applyFilter(std::span<double> samples, const FilterParameters& parameters) {
    const FilterJob job{samples, parameters};
    applyFilters({&job, 1}, 1);
}

} // namespace yammle
