// Cost of the audio callback per frame, against the 44100 frames a second it must deliver.
#include "playback/Player.h"

#include <limits>
#include <vector>

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

// Arguments: frames per request, loop length in samples (short loops wrap often).
void audioCallback(benchmark::State& run) {
    const auto framesPerRequest = static_cast<unsigned long>(run.range(0));
    std::vector<double> sequence(static_cast<size_t>(run.range(1)) + 1);
    for (size_t i = 0; i < sequence.size(); ++i) {
        sequence[i] = static_cast<double>(i % 1000) / 1000.0 - 0.5;
    }
    // A sound that never ends, so that every request hands out samples.
    PlaybackSession session;
    session.samples = sequence.data();
    session.lastIndex = static_cast<int32_t>(sequence.size() - 1);
    session.samplesToHandOut = std::numeric_limits<int64_t>::max();
    session.clock = &systemPortAudio();
    std::vector<float> output(framesPerRequest);
    for (auto _ : run) {
        Player::audioCallback(nullptr, output.data(), framesPerRequest, nullptr, 0, &session);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(static_cast<int64_t>(run.iterations()) *
                          static_cast<int64_t>(framesPerRequest));
}

} // namespace

BENCHMARK(audioCallback)
    ->ArgNames({"frames", "loop"})
    ->Args({64, 88200})
    ->Args({512, 88200})
    ->Args({4096, 352800})
    ->Args({512, 100});

} // namespace yammle

BENCHMARK_MAIN();
