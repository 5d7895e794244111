// Speed of the segment planner (its longest case, a default and an 8-second planning) and of its
// random draws, one at a time, in bulk, and made plainly from std::mt19937 for reference.
#include "core/SettingCommands.h"
#include "sequence/BoundarySearch.h"
#include "sequence/SegmentPlanner.h"
#include "support/ReplayRandomSource.h"
#include "support/SilentPlannerFeedback.h"
#include "support/StandardRandomSource.h"

#include <vector>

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

// Draws made by each iteration of the per-draw benchmarks: several generator blocks' worth.
constexpr int64_t DRAWS_PER_ITERATION = 1 << 16;

// A counter of the time per item, for iterations that each handle that many items.
void reportPer(benchmark::State& bench, const char* name, int64_t items) {
    bench.counters[name] = benchmark::Counter(static_cast<double>(items),
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void reportPerDraw(benchmark::State& bench, int64_t draws) {
    reportPer(bench, "per_draw", draws);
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
    reportPerDraw(bench, draws);
}
BENCHMARK(BM_LongestCaseDrawsOnly)->Unit(benchmark::kMillisecond);

// Argument 0: one draw() per draw, as the segment synthesis makes them; n > 0: nextDraws of n
// draws per call (22 for an attempt of a default 8 s planning, 116 for the longest case's).
void BM_Draws(benchmark::State& bench) {
    MersenneRandomSource generator(SEED);
    RandomSource* random = &generator;
    benchmark::DoNotOptimize(random); // keeps the calls virtual, as in the planner
    const int64_t perCall = bench.range(0);
    std::vector<int32_t> spare;
    const int64_t calls = perCall == 0 ? 0 : DRAWS_PER_ITERATION / perCall;
    for (auto _ : bench) {
        int32_t sum = 0;
        for (int64_t i = 0; i < DRAWS_PER_ITERATION && perCall == 0; ++i) {
            sum += random->draw();
        }
        for (int64_t i = 0; i < calls; ++i) {
            sum += random->nextDraws(static_cast<size_t>(perCall), spare).front();
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPerDraw(bench, perCall == 0 ? DRAWS_PER_ITERATION : calls * perCall);
}
BENCHMARK(BM_Draws)->Arg(0)->Arg(22)->Arg(116)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The reference: std::mt19937 called directly, with the rejection rule and the modulo.
void BM_StandardGeneratorDraws(benchmark::State& bench) {
    StandardRandomSource generator(SEED); // a final class: its draws are direct calls
    for (auto _ : bench) {
        int32_t sum = 0;
        for (int64_t i = 0; i < DRAWS_PER_ITERATION; ++i) {
            sum += generator.draw();
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPerDraw(bench, DRAWS_PER_ITERATION);
}
BENCHMARK(BM_StandardGeneratorDraws)->Unit(benchmark::kMicrosecond);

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

// Argument: the duration in ms, the other settings at their defaults (2000 ms gives 5 segments,
// 8000 ms gives 23). Every iteration plans once with each of the seeds 0 to PLANNING_SEEDS - 1,
// so that the figure is an average over several searches rather than one seed's luck.
constexpr uint32_t PLANNING_SEEDS = 8;

ProgramState defaultState(const benchmark::State& bench) {
    ProgramState state;
    setDuration(state.settings, state.appState, static_cast<int32_t>(bench.range(0)));
    return state;
}

// The boundary search alone, where the draws are spent; per planning.
void BM_DefaultBoundarySearch(benchmark::State& bench) {
    int64_t attempts = 0;
    for (auto _ : bench) {
        for (uint32_t seed = 0; seed < PLANNING_SEEDS; ++seed) {
            ProgramState state = defaultState(bench);
            MersenneRandomSource random(seed);
            SilentPlannerFeedback feedback;
            attempts += searchBoundaries(state.settings, state.appState, state.sequenceBuffer,
                                         random, feedback)
                            .attempts;
        }
    }
    bench.counters["attempts"] =
        static_cast<double>(attempts) / static_cast<double>(bench.iterations() * PLANNING_SEEDS);
    reportPer(bench, "per_planning", PLANNING_SEEDS);
}
BENCHMARK(BM_DefaultBoundarySearch)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The whole planning with the segments' synthesis; per planning.
void BM_DefaultPlanning(benchmark::State& bench) {
    for (auto _ : bench) {
        for (uint32_t seed = 0; seed < PLANNING_SEEDS; ++seed) {
            ProgramState state = defaultState(bench);
            MersenneRandomSource random(seed);
            SilentPlannerFeedback feedback;
            std::vector<PlannedSegment> segments = planSequence(state, random, feedback);
            benchmark::DoNotOptimize(segments.data());
        }
    }
    reportPer(bench, "per_planning", PLANNING_SEEDS);
}
BENCHMARK(BM_DefaultPlanning)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace yammle

BENCHMARK_MAIN();
