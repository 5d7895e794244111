// Time per sample of each stage of a render that the effect benchmarks do not cover: the source
// wave and the tremolo on both sine paths, the resonators (with the source), normalisation with
// the envelope, the boundary search of planning, and writing a sequence to a file.
#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "file/AudioFileWriter.h"
#include "file/SequenceFile.h"
#include "sequence/BoundarySearch.h"
#include "sequence/SegmentPlanner.h"
#include "support/SilentPlannerFeedback.h"
#include "synth/Envelope.h"
#include "synth/Normalize.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/SourceWave.h"
#include "synth/VoiceRendering.h"
#include "synth/VowelPreset.h"
#include "synth/Wobble.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

constexpr int32_t SEGMENT_SAMPLES = 44100;

void reportPerSample(benchmark::State& state, int64_t samples) {
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(samples),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Argument 0: the scalar reference path; 1: the vector path (the scalar one where the processor
// has none).
MathPath pathOf(const benchmark::State& state) {
    return state.range(0) == 1 && vectorMathAvailable() ? MathPath::Vector : MathPath::Scalar;
}

// A second argument 0: no wave tables kept, every sine computed afresh; 1: the tables of the
// iterations before are read, as later segments of a batch read them.
WaveTables tablesOf(const benchmark::State& state) {
    return WaveTables(state.range(1) == 1 ? WaveTables::DEFAULT_CAPACITY_VALUES : 0);
}

void sourceWave(benchmark::State& state) {
    std::vector<double> samples(SEGMENT_SAMPLES);
    const MathPath path = pathOf(state);
    for (auto _ : state) {
        fillSourceWave(samples, 146.8 / SAMPLE_RATE, path);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, SEGMENT_SAMPLES);
}
BENCHMARK(sourceWave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Note, preset, source wave and the three gliding resonators; the resonators' own share is this
// less sourceWave on the same path.
void sourceAndResonators(benchmark::State& state) {
    const MathPath path = pathOf(state);
    FormantState formants;
    SegmentBuffer segment;
    segment.tables = tablesOf(state);
    MersenneRandomSource random(1u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            synthesizeVoice(SEGMENT_SAMPLES, GeneratorSettings{}, formants, segment, random, path));
        benchmark::ClobberMemory();
    }
    reportPerSample(state, SEGMENT_SAMPLES);
}
BENCHMARK(sourceAndResonators)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The voices of 24 segments of 10,000 to 33,000 samples, their sources read from wave tables,
// rendered one at a time (argument 1) or side by side in groups of eight (8; one at a time where
// the processor has no lanes for them).
void voices(benchmark::State& state) {
    const auto lanes = static_cast<size_t>(state.range(0));
    constexpr size_t VOICE_COUNT = 24;
    std::vector<std::vector<double>> samples(VOICE_COUNT);
    std::vector<FormantState> formants(VOICE_COUNT);
    std::vector<VoiceJob> jobs;
    MersenneRandomSource random(1u);
    int64_t total = 0;
    for (size_t k = 0; k < VOICE_COUNT; ++k) {
        samples[k].resize(10000 + 1000 * k);
        total += static_cast<int64_t>(samples[k].size());
        jobs.push_back({samples[k], NOTE_TABLE.at(k), &formants[k], chosenMathPath()});
    }
    WaveTables tables;
    for (auto _ : state) {
        for (size_t k = 0; k < VOICE_COUNT; ++k) {
            chooseVowelPreset(static_cast<int32_t>(samples[k].size()) - 1, formants[k], random);
        }
        renderVoices(jobs, tables, lanes);
        benchmark::ClobberMemory();
    }
    reportPerSample(state, total);
}
BENCHMARK(voices)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The tremolo computing its gains afresh, on samples refilled each time (the fill is timed too;
// a tremolo over its own output again and again would take the samples down to subnormals).
void wobble(benchmark::State& state) {
    const MathPath path = pathOf(state);
    std::vector<double> samples(SEGMENT_SAMPLES);
    WaveTables tables(0);
    for (auto _ : state) {
        std::fill(samples.begin(), samples.end(), 0.5);
        applyWobble(samples, {80}, tables, path);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, SEGMENT_SAMPLES);
}
BENCHMARK(wobble)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The chain's fixed part: normalise, envelope, normalise, on a fresh copy of the same segment
// each time (the copy is timed too; enveloping the same samples again and again would make them
// subnormal); argument 0 the scalar exponentials, 1 the vector path; a second argument 1 reads the
// envelope's gains from the table the iterations before kept, as a batch's later segments of the
// same length do.
void normaliseAndEnvelope(benchmark::State& state) {
    const MathPath path = pathOf(state);
    WaveTables tables = tablesOf(state);
    std::vector<double> wave(SEGMENT_SAMPLES);
    for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = std::sin(0.02 * static_cast<double>(i));
    }
    std::vector<double> samples(SEGMENT_SAMPLES);
    for (auto _ : state) {
        std::copy(wave.begin(), wave.end(), samples.begin());
        normalizeSegment(samples);
        normalizeSegment(samples, applyEnvelope(samples, 35, tables, path));
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, SEGMENT_SAMPLES);
}
BENCHMARK(normaliseAndEnvelope)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// An 8-second sequence with the default criteria, as the batch benchmark renders it.
ProgramState eightSecondState() {
    GeneratorSettings settings;
    settings.durationMs = 8000;
    ProgramState state;
    startFresh(state, settings);
    return state;
}

// The boundary search of one planning, per sample of the sequence.
void planning(benchmark::State& bench) {
    uint32_t seed = 1;
    const ProgramState start = eightSecondState();
    for (auto _ : bench) {
        ProgramState state = start;
        MersenneRandomSource random(seed++);
        SilentPlannerFeedback feedback;
        benchmark::DoNotOptimize(searchBoundaries(state.settings, state.appState,
                                                  state.sequenceBuffer, random, feedback));
    }
    reportPerSample(bench, start.appState.totalSamples);
}
BENCHMARK(planning)->Unit(benchmark::kMicrosecond);

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("yammle-bench-" + std::to_string(getpid()) + "-" + name);
}

// Writing the planned 8-second sequence, flushed to disk and renamed into place, per sample:
// argument 0 a sequence file, 1 a 16-bit WAV file.
void fileWriting(benchmark::State& bench) {
    ProgramState state = eightSecondState();
    MersenneRandomSource random(3);
    SilentPlannerFeedback feedback;
    (void)planSequence(state, random, feedback);
    const bool sequenceFile = bench.range(0) == 0;
    const std::filesystem::path path = scratchFile(sequenceFile ? "stage.yt" : "stage.wav");
    const std::span<const double> played(state.sequenceBuffer.data(),
                                         static_cast<size_t>(state.appState.totalSamples));
    for (auto _ : bench) {
        AudioFileStream wav(path, OutputKind::Wav, SampleFormat::Pcm16, SAMPLE_RATE_HZ);
        const bool written = sequenceFile ? saveSequenceFile(path, state.sequenceBuffer)
                                          : wav.open() && wav.write(played) && wav.finish();
        if (!written) {
            bench.SkipWithError("the file could not be written");
            break;
        }
    }
    std::filesystem::remove(path);
    reportPerSample(bench, state.appState.totalSamples);
}
BENCHMARK(fileWriting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace yammle

BENCHMARK_MAIN();
