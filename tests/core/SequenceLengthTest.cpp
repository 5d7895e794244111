// The sequence's length: its conversions and the operations that keep durationMs and
// totalSamples in step.
#include "core/SequenceLength.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

// One millisecond is 44.1 samples and the fraction is dropped: 205 ms gives 9040.5, so 9040, and
// 209 ms gives 9216.9, so 9216, where rounding would give 9217.
TEST(SamplesForDuration, TruncatesTowardZero) {
    const std::pair<int32_t, int32_t> cases[] = {{200, 8820},  {205, 9040},   {209, 9216},
                                                 {350, 15435}, {2000, 88200}, {8000, 352800},
                                                 {0, 0},       {7600, 335160}};
    for (const auto& [ms, samples] : cases) {
        EXPECT_EQ(samplesForDuration(ms), samples) << ms << " ms";
    }
}

TEST(DurationForSamples, TruncatesShortenedAndLoadedLengths) {
    // 44 samples are just under one millisecond and count as 0. 318402 is exactly 7220 ms, so a
    // quotient even slightly too low would truncate to 7219.
    const std::pair<int32_t, int32_t> cases[] = {{335160, 7600}, {318402, 7220}, {302482, 6859},
                                                 {5826, 132},    {44, 0},        {88201, 2000}};
    for (const auto& [samples, ms] : cases) {
        EXPECT_EQ(durationForSamples(samples), ms) << samples;
    }
}

TEST(SequenceLength, EachOperationSetsBothHalvesOfTheLength) {
    GeneratorSettings settings;
    AppState state;
    setLengthFromDuration(settings, state, 205);
    EXPECT_EQ(settings.durationMs, 205);
    EXPECT_EQ(state.totalSamples, 9040);

    // The sample count is kept as given. Deriving it again from the truncated 132 ms would give
    // 5821 and lose five samples.
    setLengthFromSamples(settings, state, 5826);
    EXPECT_EQ(state.totalSamples, 5826);
    EXPECT_EQ(settings.durationMs, 132);
}

TEST(SequenceLength, FreshStartForgetsThePreviousRunAndTakesTheSettings) {
    ProgramState state;
    // Leftovers of an earlier run, all nonzero, so that anything not reset shows up below.
    state.sequenceBuffer.assign(10, 0.5);
    state.appState = {1, 1, 9, 4};
    GeneratorSettings settings;
    settings.durationMs = 209;
    settings.chorusOn = 1;

    startFresh(state, settings);

    EXPECT_EQ(state.settings.durationMs, 209);
    EXPECT_EQ(state.settings.chorusOn, 1);
    EXPECT_EQ(state.appState.totalSamples, 9216);
    EXPECT_EQ(state.appState.repeatMode + state.appState.hasSequence + state.appState.playPosition,
              0);
    // The old ten samples are gone, but the buffer is not empty: it holds a single silent sample.
    EXPECT_EQ(state.sequenceBuffer, SequenceBuffer(1, 0.0));
}

TEST(SequenceLength, AdoptingALoadedSequenceRepeatsItFromTheStart) {
    ProgramState state;
    state.settings.freqToHz = 700;
    state.appState.hasSequence = 1;
    state.appState.playPosition = 321;
    // The buffer is one element longer than the sample count passed with it. The length must
    // follow the count, while the buffer keeps its extra element.
    SequenceBuffer loaded(5827, 0.25);

    adoptLoadedSequence(state, loaded, 5826);

    EXPECT_EQ(state.sequenceBuffer, SequenceBuffer(5827, 0.25));
    EXPECT_EQ(state.appState.totalSamples, 5826);
    EXPECT_EQ(state.settings.durationMs, 132);
    EXPECT_EQ(state.appState.repeatMode, 1);
    EXPECT_EQ(state.appState.playPosition, 0);
    EXPECT_EQ(state.appState.hasSequence, 1);
    EXPECT_EQ(state.settings.freqToHz, 700); // the other settings stay
}

} // namespace

} // namespace yammle
