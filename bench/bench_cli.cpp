// Cost of the renderer's steps: planning a 2-second sequence, resampling and file writing, and
// planning whole batches.
#include "audio/Resampler.h"
#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "file/SequenceOutput.h"
#include "sequence/BabbleSeeds.h"
#include "sequence/PlanningPool.h"
#include "sequence/SegmentPlanner.h"
#include "sequence/ShorteningRecorder.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

// One default 2000 ms sequence of seed 1.
ProgramState plannedState() {
    ProgramState state;
    startFresh(state, GeneratorSettings{});
    MersenneRandomSource random(1);
    ShorteningRecorder feedback;
    // The returned segments are dropped because the sound itself is left in state.sequenceBuffer,
    // where its first appState.totalSamples samples are the sequence.
    planSequence(state, random, feedback);
    return state;
}

// The process id in the name keeps two benchmark runs at the same time from writing to each
// other's file. Only the path is made here; the caller removes the file.
std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("yammle-bench-" + std::to_string(getpid()) + "-" + name);
}

// What one file of a batch costs: a planning with default settings, then writing it.
void renderOneFile(benchmark::State& benchmarkState, OutputKind kind, AudioFormat format,
                   const std::string& name) {
    // State and generator are set up once, outside the timed loop, so the draws carry on from one
    // iteration to the next instead of starting again at seed 1.
    ProgramState state;
    startFresh(state, GeneratorSettings{});
    MersenneRandomSource random(1);
    ShorteningRecorder feedback;
    const std::filesystem::path path = scratchFile(name);
    for (auto _ : benchmarkState) {
        benchmark::DoNotOptimize(planSequence(state, random, feedback));
        const SequenceWriteResult written = writeSequenceOutput(
            path, kind, format, state.sequenceBuffer, state.appState.totalSamples);
        if (!written.written) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break. The scratch file is still removed afterwards.
            benchmarkState.SkipWithError(written.error.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}

void BM_RenderWavPcm16(benchmark::State& state) {
    renderOneFile(state, OutputKind::Wav, AudioFormat{}, "render.wav");
}
BENCHMARK(BM_RenderWavPcm16)->Unit(benchmark::kMillisecond);

void BM_RenderWav48000(benchmark::State& state) {
    // The sequence is planned at 44100 Hz, so the time beyond that of BM_RenderWavPcm16 is mainly
    // the cost of changing the rate.
    renderOneFile(state, OutputKind::Wav, AudioFormat{SampleFormat::Pcm16, 48000, {}},
                  "render48.wav");
}
BENCHMARK(BM_RenderWav48000)->Unit(benchmark::kMillisecond);

void BM_RenderFlac(benchmark::State& state) {
    renderOneFile(state, OutputKind::Flac, AudioFormat{}, "render.flac");
}
BENCHMARK(BM_RenderFlac)->Unit(benchmark::kMillisecond);

void BM_ResampleTo48000(benchmark::State& benchmarkState) {
    const ProgramState state = plannedState();
    // A view into state's buffer, cut to the samples in use; state must outlive it.
    const std::span<const double> played(state.sequenceBuffer.data(),
                                         static_cast<size_t>(state.appState.totalSamples));
    std::vector<double> output;
    std::string error;
    for (auto _ : benchmarkState) {
        benchmark::DoNotOptimize(resample(played, 44100, 48000, output, error));
    }
    // Items are input samples at 44100 Hz, not the samples that come out at 48000.
    benchmarkState.SetItemsProcessed(benchmarkState.iterations() *
                                     static_cast<int64_t>(played.size()));
}
BENCHMARK(BM_ResampleTo48000)->Unit(benchmark::kMillisecond);

// A batch of 24 sequences of the argument's duration in ms, every effect allowed, planned with one
// scratch: one sequence at a time (second argument 0), or a pool at a time (1), their segments
// sharing the lanes. Per sample.
void BM_BatchPlanning(benchmark::State& benchmarkState) {
    constexpr int32_t SEQUENCES = 24;
    GeneratorSettings settings;
    settings.durationMs = static_cast<int32_t>(benchmarkState.range(0));
    settings.distortOn = settings.filterOn = settings.metallicOn = settings.chorusOn =
        settings.wobbleOn = 1;
    const bool pooled = benchmarkState.range(1) != 0;
    int64_t samples = 0;
    for (auto _ : benchmarkState) {
        ProgramState state;
        startFresh(state, settings);
        MersenneRandomSource random(1);
        SegmentScratch scratch;
        if (pooled) {
            PlanningPool pool(state, scratch);
            const std::vector<uint32_t> seeds = babbleSeeds(1, SEQUENCES);
            // The header has no increment: planNext is offered all the seeds still left and may
            // plan several, and the inner loop moves index on by one for each. If a call gave 8,
            // the next would start at seed 8 with 16 left. The loop ends only because each call
            // plans at least one.
            for (int32_t index = 0; index < SEQUENCES;) {
                for (const PlanningPool::Planning& planning : pool.planNext(
                         std::span<const uint32_t>(seeds).subspan(static_cast<size_t>(index)),
                         settings.durationMs)) {
                    samples += planning.state.appState.totalSamples;
                    ++index;
                }
            }
            continue;
        }
        ShorteningRecorder feedback;
        for (int32_t index = 0; index < SEQUENCES; ++index) {
            // Planning can shorten the sequence, and state serves all 24, so the length is set
            // again from the duration before each one.
            setLengthFromDuration(state.settings, state.appState, settings.durationMs);
            benchmark::DoNotOptimize(planSequence(state, random, feedback, scratch));
            samples += state.appState.totalSamples;
        }
    }
    // Samples are summed over all iterations, so the plain rate is inverted: 1,000,000 samples in
    // 0.5 s give 0.5 microseconds each.
    benchmarkState.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(samples), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatchPlanning)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({8000, 0})
    ->Args({8000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace yammle

// Stands outside the namespace because it defines main.
BENCHMARK_MAIN();
