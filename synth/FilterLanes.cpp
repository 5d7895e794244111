// The Filter's sample loop, for one run or several side by side, one run in each lane; every run
// gets the same samples to the bit whatever its lane and the target.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/FilterLanes.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/Filter.h"
#include "synth/LaneRuns-inl.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Steps between checks for lanes whose runs have ended.
inline constexpr size_t REST_INTERVAL = 64;

// Filters up to N runs (N the lanes of d) side by side, in place.
template <class D> void filterGroup(D d, const FilterJob* jobs, size_t count) {
    constexpr size_t N = hn::MaxLanes(D());
    alignas(64) double fs[N] = {};
    alignas(64) double feedbacks[N] = {};
    alignas(64) double lengths[N] = {};
    alignas(64) double lowPasses[N] = {};
    // Lanes past their run read 0.
    LaneRuns<D> runs(0.0);
    for (size_t lane = 0; lane < count; ++lane) {
        const FilterJob& job = jobs[lane];
        const FilterCoefficients coefficients = filterCoefficients(job.parameters);
        runs.add(job.samples.data(), job.samples.data(), job.samples.size());
        fs[lane] = coefficients.f;
        feedbacks[lane] = coefficients.feedback;
        lengths[lane] = static_cast<double>(job.samples.size());
        lowPasses[lane] = job.parameters.mode == FilterMode::LowPass ? 1.0 : 0.0;
    }
    const auto f = hn::Load(d, fs);
    const auto feedback = hn::Load(d, feedbacks);
    const auto lowPass = hn::Eq(hn::Load(d, lowPasses), hn::Set(d, 1.0));
    auto state1 = hn::Zero(d);
    auto state2 = hn::Zero(d);
    const auto filterStep = [&](size_t i, hn::Vec<D> x) {
        // A lane whose run has ended is put to rest every so many steps, so that its states, fed
        // 0, stay 0 rather than decaying into slow subnormal numbers.
        if (i % REST_INTERVAL == 0) {
            const auto running = hn::Gt(hn::Load(d, lengths), hn::Set(d, static_cast<double>(i)));
            state1 = hn::IfThenElseZero(running, state1);
            state2 = hn::IfThenElseZero(running, state2);
        }
        // Two cascaded one-pole low-passes whose difference, the band, is fed back.
        const auto inputMinusState1 = hn::Sub(x, state1);
        const auto band = hn::Sub(state1, state2);
        state1 = hn::Add(state1, hn::Mul(f, hn::Add(inputMinusState1, hn::Mul(feedback, band))));
        state2 = hn::Add(state2, hn::Mul(f, hn::Sub(state1, state2)));
        // The band output is taken from the states before this sample's update.
        return hn::IfThenElse(lowPass, state2, band);
    };
    runs.template forEachStep<N>(filterStep);
}

// Filters the runs in groups of `lanes` (1, 2, or the target's width).
template <class D> void filterInGroups(D d, const FilterJob* jobs, size_t count) {
    constexpr size_t N = hn::MaxLanes(D());
    for (size_t start = 0; start < count; start += N) {
        filterGroup(d, jobs + start, std::min(N, count - start));
    }
}

void FilterRuns(const FilterJob* jobs, size_t count, size_t lanes) {
    if (lanes >= hn::Lanes(hn::ScalableTag<double>())) {
        filterInGroups(hn::ScalableTag<double>(), jobs, count);
    } else if (lanes >= 2) {
        filterInGroups(hn::CappedTag<double, 2>(), jobs, count);
    } else {
        filterInGroups(hn::CappedTag<double, 1>(), jobs, count);
    }
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"

namespace yammle {

YAMMLE_EXPORT(FilterRuns);

void applyFilters(std::span<const FilterJob> jobs, size_t sideBySide) {
    YAMMLE_DISPATCH(FilterRuns)(jobs.data(), jobs.size(), sideBySide);
}

} // namespace yammle
#endif
