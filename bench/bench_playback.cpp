// Cost of the audio callback per frame, against the 44100 frames a second it must deliver.
#include "playback/Player.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace yammle {

namespace {

// Arguments: frames per request, loop length in samples (short loops wrap often).
void audioCallback(benchmark::State& run) {
    const auto framesPerRequest = static_cast<unsigned long>(run.range(0));
    ProgramState state;
    state.sequenceBuffer.assign(static_cast<size_t>(run.range(1)) + 1, 0.0);
    for (size_t i = 0; i < state.sequenceBuffer.size(); ++i) {
        state.sequenceBuffer[i] = static_cast<double>(i % 1000) / 1000.0 - 0.5;
    }
    std::vector<float> output(framesPerRequest);
    for (auto _ : run) {
        Player::audioCallback(nullptr, output.data(), framesPerRequest, nullptr, 0, &state);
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
