// Cost of the renderer's steps per 2-second sequence: planning, resampling and file writing.
#include "cli/FreshStart.h"
#include "cli/Resampler.h"
#include "cli/SequenceOutput.h"
#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "sequence/SegmentPlanner.h"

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
    planSequence(state, random, feedback);
    return state;
}

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("yammle-bench-" + std::to_string(getpid()) + "-" + name);
}

// What one file of a batch costs: a planning with default settings, then writing it.
void renderOneFile(benchmark::State& benchmarkState, OutputKind kind, AudioFormat format,
                   const std::string& name) {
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
    const std::span<const double> played(state.sequenceBuffer.data(),
                                         static_cast<size_t>(state.appState.totalSamples));
    std::vector<double> output;
    std::string error;
    for (auto _ : benchmarkState) {
        benchmark::DoNotOptimize(resample(played, 44100, 48000, output, error));
    }
    benchmarkState.SetItemsProcessed(benchmarkState.iterations() *
                                     static_cast<int64_t>(played.size()));
}
BENCHMARK(BM_ResampleTo48000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace yammle

BENCHMARK_MAIN();
