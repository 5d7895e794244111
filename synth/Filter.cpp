// The Filter effect: Paul Kellett's resonant filter, two cascaded one-pole low-passes whose
// difference (a band-pass) is fed back, used as a low-pass or as a band-pass.
#include "synth/Filter.h"

#include "core/Constants.h"
#include "synth/LaneGroups.h"
#include "synth/Lanes.h"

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

namespace {
// Two runs at once, each exactly as alone.
void applyFilterPair(const FilterJob& first, const FilterJob& second) {
    FilterRun firstFilter(first.parameters);
    FilterRun secondFilter(second.parameters);
    const size_t common = std::min(first.samples.size(), second.samples.size());
    for (size_t i = 0; i < common; ++i) {
        first.samples[i] = firstFilter.step(first.samples[i]);
        second.samples[i] = secondFilter.step(second.samples[i]);
    }
    firstFilter.run(first.samples.subspan(common));
    secondFilter.run(second.samples.subspan(common));
}

// The group two at a time, the last one alone if it is left over.
void applyInPairs(std::span<const FilterJob> group) {
    size_t k = 0;
    for (; k + 1 < group.size(); k += 2) {
        applyFilterPair(group[k], group[k + 1]);
    }
    if (k < group.size()) {
        applyFilter(group[k].samples, group[k].parameters);
    }
}

// Whether the group's runs, longest first, keep enough of the eight lanes busy.
bool lanesPay(std::span<const FilterJob> group) {
    size_t total = 0;
    size_t longest = 0;
    for (const FilterJob& job : group) {
        total += job.samples.size();
        longest = std::max(longest, job.samples.size());
    }
    return eightLanesPay(total, longest);
}

#ifdef YAMMLE_HAVE_LANES
void applyFiltersInLanes(std::span<const FilterJob> group) {
    FilterInLane filters[8];
    for (size_t k = 0; k < group.size(); ++k) {
        const FilterCoefficients coefficients = filterCoefficients(group[k].parameters);
        filters[k] = {group[k].samples.data(), group[k].samples.size(), coefficients.f,
                      coefficients.feedback, group[k].parameters.mode == FilterMode::LowPass};
    }
    applyFiltersEightLanes(filters, group.size());
}
#endif
} // namespace

size_t filterLanes() {
    return processorHasEightLanes() ? MOST_FILTER_LANES : 2;
}

void applyFilters(std::span<const FilterJob> jobs, size_t sideBySide) {
    sideBySide = sideBySide >= 8 && filterLanes() == 8 ? 8 : 2;
    for (size_t start = 0; start < jobs.size(); start += sideBySide) {
        const std::span<const FilterJob> group =
            jobs.subspan(start, std::min(sideBySide, jobs.size() - start));
#ifdef YAMMLE_HAVE_LANES
        if (sideBySide == 8 && lanesPay(group)) {
            applyFiltersInLanes(group);
            continue;
        }
#endif
        applyInPairs(group);
    }
}

} // namespace yammle
