// The Filter effect: Paul Kellett's resonant filter, two cascaded one-pole low-passes whose
// difference (a band-pass) is fed back, used as a low-pass or as a band-pass.
#include "synth/Filter.h"

#include "core/Constants.h"

#include <algorithm>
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

namespace {
// One filter's coefficients and running state.
struct FilterRun {
    explicit FilterRun(const FilterParameters& parameters)
        : coefficients(filterCoefficients(parameters)),
          lowPass(parameters.mode == FilterMode::LowPass) {}

    double step(double x) {
        const double inputMinusState1 = x - state1;
        const double band = state1 - state2;
        state1 = state1 + coefficients.f * (inputMinusState1 + coefficients.feedback * band);
        state2 = state2 + coefficients.f * (state1 - state2);
        // The band output is taken from the states before this sample's update.
        return lowPass ? state2 : band;
    }

    void run(std::span<double> samples) {
        for (double& x : samples) {
            x = step(x);
        }
    }

    FilterCoefficients coefficients;
    bool lowPass;
    double state1 = 0.0;
    double state2 = 0.0;
};
} // namespace

void applyFilter(std::span<double> samples, const FilterParameters& parameters) {
    FilterRun(parameters).run(samples);
}

void applyFilters(std::span<double> first, const FilterParameters& firstParameters,
                  std::span<double> second, const FilterParameters& secondParameters) {
    FilterRun firstFilter(firstParameters);
    FilterRun secondFilter(secondParameters);
    const size_t common = std::min(first.size(), second.size());
    for (size_t i = 0; i < common; ++i) {
        first[i] = firstFilter.step(first[i]);
        second[i] = secondFilter.step(second[i]);
    }
    firstFilter.run(first.subspan(common));
    secondFilter.run(second.subspan(common));
}

} // namespace yammle
