// Speed of the segment planner in its longest case, against the bare cost of its random draws.
#include "core/SettingCommands.h"
#include "sequence/BoundarySearch.h"
#include "sequence/SegmentPlanner.h"
#include "support/ReplayRandomSource.h"
#include "support/SilentPlannerFeedback.h"

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

// 8000 ms, Num Of Sgmts 100, Min Sgmt Length 65: no attempt can pass until the sequence has
// been shortened many times.
constexpr int32_t LONGEST_DURATION_MS = 8000;
constexpr int32_t MOST_SEGMENTS = 100;
constexpr int32_t LONGEST_MIN_PERCENT = 65;
constexpr uint32_t SEED = 2024;

ProgramState longestCaseState() {
    ProgramState state;
    setDuration(state.settings, state.appState, LONGEST_DURATION_MS);
    state.settings.segmentCountSetting = MOST_SEGMENTS;
    state.settings.minSegmentPercent = LONGEST_MIN_PERCENT;
    return state;
}

struct SearchCost {
    int32_t attempts = 0;
    int64_t draws = 0;
};

// Attempts and draws of the longest case's boundary search with SEED, measured once.
const SearchCost& longestCaseCost() {
    static const SearchCost cost = [] {
        ProgramState state = longestCaseState();
        MersenneRandomSource seeded(SEED);
        CountingRandomSource random(seeded);
        SilentPlannerFeedback feedback;
        SearchCost measured;
        measured.attempts =
            searchBoundaries(state.settings, state.appState, state.sequenceBuffer, random, feedback)
                .attempts;
        measured.draws = static_cast<int64_t>(random.drawsMade());
        return measured;
    }();
    return cost;
}

void reportCost(benchmark::State& bench) {
    bench.counters["attempts"] = longestCaseCost().attempts;
    bench.counters["draws"] = static_cast<double>(longestCaseCost().draws);
}

// The whole search with its shortenings, without the synthesis of the accepted segments.
void BM_LongestCaseBoundarySearch(benchmark::State& bench) {
    for (auto _ : bench) {
        ProgramState state = longestCaseState();
        MersenneRandomSource random(SEED);
        SilentPlannerFeedback feedback;
        BoundarySearchResult result = searchBoundaries(state.settings, state.appState,
                                                       state.sequenceBuffer, random, feedback);
        benchmark::DoNotOptimize(result.boundaries.data());
    }
    reportCost(bench);
}
BENCHMARK(BM_LongestCaseBoundarySearch)->Unit(benchmark::kMillisecond);

// The baseline: the same number of draws from the same source through the same interface.
void BM_LongestCaseDrawsOnly(benchmark::State& bench) {
    const int64_t draws = longestCaseCost().draws;
    for (auto _ : bench) {
        MersenneRandomSource generator(SEED);
        RandomSource* random = &generator;
        benchmark::DoNotOptimize(random); // keeps the calls virtual, as in the planner
        int32_t sum = 0;
        for (int64_t i = 0; i < draws; ++i) {
            sum += random->draw();
        }
        benchmark::DoNotOptimize(sum);
    }
    reportCost(bench);
}
BENCHMARK(BM_LongestCaseDrawsOnly)->Unit(benchmark::kMillisecond);

// For reference: the whole planning, the synthesis of the accepted segments included.
void BM_LongestCasePlanning(benchmark::State& bench) {
    for (auto _ : bench) {
        ProgramState state = longestCaseState();
        MersenneRandomSource random(SEED);
        SilentPlannerFeedback feedback;
        std::vector<PlannedSegment> segments = planSequence(state, random, feedback);
        benchmark::DoNotOptimize(segments.data());
    }
}
BENCHMARK(BM_LongestCasePlanning)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace yammle

BENCHMARK_MAIN();
