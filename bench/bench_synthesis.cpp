// Time of one segment's synthesis against a bare loop over the source wave's two sines.
#include "core/Constants.h"
#include "core/RandomSource.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/SourceWave.h"

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

constexpr int64_t SEGMENT_SAMPLES = 44100;

// The floor for synthesis: sin(TWO_PI · shapePhase(phase)) per sample, with its phase update,
// written to a buffer. synthesizeSegment with every effect off should stay within 1.5 times
// this.
void sourceWaveBareLoop(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<double> samples(n + 1);
    const double phaseIncrement = 220.0 / SAMPLE_RATE;
    for (auto _ : state) {
        double phase = 0.0;
        for (double& sample : samples) {
            sample = std::sin(TWO_PI * shapePhase(phase));
            phase = phase + phaseIncrement;
            if (phase > 1.0) {
                phase = phase - 1.0;
            }
        }
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(sourceWaveBareLoop)->Arg(SEGMENT_SAMPLES);

// Synthesises segments of state.range(0) samples one after another, as the planner does.
void synthesizeSegments(benchmark::State& state, const GeneratorSettings& settings) {
    const auto n = static_cast<int32_t>(state.range(0));
    FormantState formants;
    SegmentBuffer segment;
    MersenneRandomSource random(1u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(synthesizeSegment(n, settings, formants, segment, random));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void synthesizeSegmentEffectsOff(benchmark::State& state) {
    synthesizeSegments(state, GeneratorSettings{});
}
BENCHMARK(synthesizeSegmentEffectsOff)->Arg(SEGMENT_SAMPLES);

// For information: every effect allowed, so that some run on most segments (each gate opens
// for about a quarter or a third of them).
void synthesizeSegmentEffectsAllowed(benchmark::State& state) {
    GeneratorSettings settings;
    settings.distortOn = settings.filterOn = settings.metallicOn = 1;
    settings.chorusOn = settings.wobbleOn = 1;
    synthesizeSegments(state, settings);
}
BENCHMARK(synthesizeSegmentEffectsAllowed)->Arg(SEGMENT_SAMPLES);

} // namespace

} // namespace yammle

BENCHMARK_MAIN();
