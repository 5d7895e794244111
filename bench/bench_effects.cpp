// Time per sample of each segment effect on a one-second segment, every effect forced on with
// the draws that make it slowest (all draws 100: the longest combs, the band-pass at its top
// cutoff and full resonance, the chorus at the slider's maximum).
#include "core/Constants.h"
#include "core/RandomSource.h"
#include "synth/Chorus.h"
#include "synth/Distort.h"
#include "synth/Filter.h"
#include "synth/Metallic.h"
#include "synth/Wobble.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

constexpr size_t SEGMENT_SAMPLES = 44100;

// Every draw is 100, so every RandomRange gives its high end.
class HighestRandomSource final : public RandomSource {
  public:
    int32_t draw() override { return 100; }
};

// A vowel-like test signal: a 150 Hz tone with a few falling harmonics, peaking below 1.
std::vector<double> voiceSegment() {
    std::vector<double> samples(SEGMENT_SAMPLES);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * PI * 150.0 * static_cast<double>(i) / SAMPLE_RATE;
        samples[i] = 0.5 * std::sin(phase) + 0.25 * std::sin(3 * phase) +
                     0.125 * std::sin(5 * phase) + 0.0625 * std::sin(7 * phase);
    }
    return samples;
}

// Runs the effect on a fresh copy of the segment each iteration (the copy is not timed) and
// reports seconds per sample.
template <typename Effect> void runEffect(benchmark::State& state, Effect effect) {
    const std::vector<double> segment = voiceSegment();
    std::vector<double> samples(segment.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(segment.begin(), segment.end(), samples.begin());
        state.ResumeTiming();
        effect(std::span<double>(samples));
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(SEGMENT_SAMPLES),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void distort(benchmark::State& state) {
    HighestRandomSource random;
    const DistortParameters parameters = drawDistortParameters(random);
    runEffect(state, [&](std::span<double> samples) { applyDistort(samples, parameters); });
}

// The tremolo and the chorus compute their sines afresh with no tables kept (argument 0), and
// read them from the tables of the segments before with tables kept (argument 1).
WaveTables tablesOf(const benchmark::State& state) {
    return WaveTables(state.range(0) == 1 ? WaveTables::DEFAULT_CAPACITY_VALUES : 0);
}

void wobble(benchmark::State& state) {
    WaveTables tables = tablesOf(state);
    runEffect(state, [&](std::span<double> samples) { applyWobble(samples, {80}, tables); });
}

void metallic(benchmark::State& state) {
    HighestRandomSource random;
    const MetallicParameters parameters = drawMetallicParameters(random);
    runEffect(state, [&](std::span<double> samples) { applyMetallic(samples, parameters); });
}

void filter(benchmark::State& state) {
    HighestRandomSource random;
    const FilterParameters parameters = drawFilterParameters(random);
    runEffect(state, [&](std::span<double> samples) { applyFilter(samples, parameters); });
}

// Eight segments filtered side by side: in pairs (argument 2) or in eight lanes (8, where the
// processor has them, as the planner filters them); the same filter, per sample of all eight.
void filtersSideBySide(benchmark::State& state) {
    HighestRandomSource random;
    const FilterParameters parameters = drawFilterParameters(random);
    const std::vector<double> segment = voiceSegment();
    std::vector<std::vector<double>> runs(8, std::vector<double>(segment.size()));
    std::vector<FilterJob> jobs;
    for (std::vector<double>& run : runs) {
        jobs.push_back({run, parameters});
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (std::vector<double>& run : runs) {
            std::copy(segment.begin(), segment.end(), run.begin());
        }
        state.ResumeTiming();
        applyFilters(jobs, static_cast<size_t>(state.range(0)));
        benchmark::ClobberMemory();
    }
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(8 * SEGMENT_SAMPLES),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// chorusAmount 90 with the largest draws: 90 ms, 90 %, 9.0 Hz. The sweep then runs the read
// position backwards and below zero for part of every cycle.
void chorusWidest(benchmark::State& state) {
    WaveTables tables = tablesOf(state);
    runEffect(state, [&](std::span<double> samples) {
        applyChorus(samples, {90, 90, 9.0, 100}, tables);
    });
}

// The default chorusAmount 25 with its largest draws.
void chorusDefault(benchmark::State& state) {
    WaveTables tables = tablesOf(state);
    runEffect(state, [&](std::span<double> samples) {
        applyChorus(samples, {25, 25, 2.5, 100}, tables);
    });
}

BENCHMARK(distort)->Unit(benchmark::kMicrosecond);
BENCHMARK(wobble)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(metallic)->Unit(benchmark::kMicrosecond);
BENCHMARK(filter)->Unit(benchmark::kMicrosecond);
BENCHMARK(filtersSideBySide)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(chorusWidest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(chorusDefault)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace yammle

BENCHMARK_MAIN();
