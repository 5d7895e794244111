// The C library as a game meets it: a line ready to play (open and first read), reading in
// blocks against reading whole, a handle's memory against its line's length, and 64 lines read
// side by side.
#include "yammle/yammle.h"

#include <malloc.h>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// 20 syllables.
const std::string TWENTY_SYLLABLES =
    "The merchant said the road to the city is long and dangerous now.";

yammle_voice* defaultVoice() {
    yammle_voice* voice = nullptr;
    yammle_voice_from_name("default", &voice);
    return voice;
}

yammle_line* open(yammle_voice* voice, const std::string& text,
                  int32_t rateHz = YAMMLE_RATE_44100) {
    yammle_line_options options;
    yammle_line_options_default(&options);
    options.sample_rate_hz = rateHz;
    yammle_line* line = nullptr;
    if (yammle_line_open(voice, text.data(), text.size(), &options, &line) != YAMMLE_OK) {
        return nullptr;
    }
    return line;
}

// Frames of the line read in blocks of blockFrames.
int64_t readAll(yammle_line* line, std::vector<float>& block) {
    int64_t total = 0;
    while (const size_t got = yammle_line_read(line, block.data(), block.size())) {
        total += static_cast<int64_t>(got);
    }
    return total;
}

// At range(0) Hz: another rate than 44100 resamples the whole line once at open, to find its
// peak.
void BM_LineReadyToPlay(benchmark::State& state) {
    yammle_voice* voice = defaultVoice();
    std::vector<float> first(1024);
    for (auto _ : state) {
        yammle_line* line = open(voice, TWENTY_SYLLABLES, static_cast<int32_t>(state.range(0)));
        benchmark::DoNotOptimize(yammle_line_read(line, first.data(), first.size()));
        yammle_line_free(line);
    }
    yammle_voice_free(voice);
}
BENCHMARK(BM_LineReadyToPlay)
    ->Arg(YAMMLE_RATE_44100)
    ->Arg(YAMMLE_RATE_48000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Open and read to the end in blocks of range(0) frames.
void BM_LineRead(benchmark::State& state) {
    yammle_voice* voice = defaultVoice();
    std::vector<float> block(static_cast<size_t>(state.range(0)));
    int64_t frames = 0;
    for (auto _ : state) {
        yammle_line* line = open(voice, TWENTY_SYLLABLES);
        frames += readAll(line, block);
        yammle_line_free(line);
    }
    state.counters["realTimeX"] =
        benchmark::Counter(static_cast<double>(frames) / 44100.0, benchmark::Counter::kIsRate);
    yammle_voice_free(voice);
}
BENCHMARK(BM_LineRead)
    ->Arg(256)
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(1 << 20)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The heap a line's handle holds once open, for a line of range(0) characters.
void BM_LineHandleMemory(benchmark::State& state) {
    yammle_voice* voice = defaultVoice();
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) {
        text += "Bla bla. ";
    }
    text.resize(static_cast<size_t>(state.range(0)));
    double bytes = 0;
    double eventBytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        yammle_line* line = open(voice, text);
        bytes = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before);
        size_t count = 0;
        const yammle_event* events = yammle_line_events(line, &count);
        benchmark::DoNotOptimize(events);
        eventBytes = static_cast<double>(count * sizeof(yammle_event));
        yammle_line_free(line);
    }
    state.counters["handleBytes"] = bytes;
    state.counters["eventBytes"] = eventBytes;
    state.counters["bytesBesideEvents"] = bytes - eventBytes;
    yammle_voice_free(voice);
}
BENCHMARK(BM_LineHandleMemory)
    ->Arg(20)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 64 lines open at once, read round-robin in blocks of 256 frames, as a game mixes them.
void BM_SixtyFourLinesRoundRobin(benchmark::State& state) {
    yammle_voice* voice = defaultVoice();
    std::vector<float> block(256);
    int64_t frames = 0;
    for (auto _ : state) {
        std::vector<yammle_line*> lines;
        for (int k = 0; k < 64; ++k) {
            lines.push_back(open(voice, TWENTY_SYLLABLES + " " + std::to_string(k)));
        }
        for (bool reading = true; reading;) {
            reading = false;
            for (yammle_line* line : lines) {
                const size_t got = yammle_line_read(line, block.data(), block.size());
                frames += static_cast<int64_t>(got);
                reading = reading || got > 0;
            }
        }
        for (yammle_line* line : lines) {
            yammle_line_free(line);
        }
    }
    state.counters["realTimeX"] =
        benchmark::Counter(static_cast<double>(frames) / 44100.0, benchmark::Counter::kIsRate);
    yammle_voice_free(voice);
}
BENCHMARK(BM_SixtyFourLinesRoundRobin)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
