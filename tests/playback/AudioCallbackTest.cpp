// The audio callback against known buffers: looping, the unplayed trailing element, conversion.
#include "playback/Player.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr float UNTOUCHED = -1234.5F;

// Runs one request of frameCount frames over buffer from startPosition.
struct Request {
    std::vector<float> output;
    int32_t playPosition = 0;
    int result = -1;
};

Request request(const SequenceBuffer& buffer, int32_t startPosition, unsigned long frameCount) {
    ProgramState state;
    state.sequenceBuffer = buffer;
    state.appState.playPosition = startPosition;
    Request done;
    done.output.assign(frameCount + 1, UNTOUCHED); // one slot more, to catch an overrun
    done.result =
        Player::audioCallback(nullptr, done.output.data(), frameCount, nullptr, 0, &state);
    done.output.pop_back();
    EXPECT_EQ(state.sequenceBuffer, buffer); // the callback only reads the buffer
    done.playPosition = state.appState.playPosition;
    return done;
}

struct LoopCase {
    const char* name;
    SequenceBuffer buffer;
    int32_t startPosition;
    unsigned long frameCount;
    std::vector<float> expectedOutput;
    int32_t expectedPosition;
};

// The trailing element (99 below) is never played; the loop wraps to 0 after lastIndex - 1.
TEST(AudioCallbackTest, LoopsOverAllButTheTrailingElement) {
    const SequenceBuffer sequence{10, 11, 12, 13, 99};
    const LoopCase cases[] = {
        {"from the start, wrapping twice",
         sequence,
         0,
         10,
         {10, 11, 12, 13, 10, 11, 12, 13, 10, 11},
         2},
        {"from a stopped position", sequence, 2, 5, {12, 13, 10, 11, 12}, 3},
        {"ending exactly on the wrap", sequence, 1, 3, {11, 12, 13}, 0},
        {"frameCount 0 writes nothing", sequence, 3, 0, {}, 3},
        {"one element plays forever", {0.5}, 0, 4, {0.5F, 0.5F, 0.5F, 0.5F}, 0},
        {"two elements play the first", {0.25, 99}, 0, 3, {0.25F, 0.25F, 0.25F}, 0},
    };
    for (const LoopCase& loop : cases) {
        SCOPED_TRACE(loop.name);
        const Request done = request(loop.buffer, loop.startPosition, loop.frameCount);
        EXPECT_EQ(done.output, loop.expectedOutput);
        EXPECT_EQ(done.playPosition, loop.expectedPosition);
        EXPECT_EQ(done.result, paContinue);
    }
}

// Samples reach the device rounded to the nearest float and otherwise unchanged: no limiting
// of values beyond ±1.
TEST(AudioCallbackTest, ConvertsToNearestFloatWithoutLimiting) {
    const double justAboveHalfUlp = 1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -40);
    const SequenceBuffer buffer{justAboveHalfUlp, -3.75, 2.5e6, 0.1, 0.0};
    const Request done = request(buffer, 0, 4);
    EXPECT_EQ(done.output,
              (std::vector<float>{1.0F + std::ldexp(1.0F, -23), -3.75F, 2.5e6F, 0.1F}));
}

// Requests of any size join up seamlessly: a playback stopped anywhere resumes at the next
// sample, as Repeat mode relies on.
TEST(AudioCallbackTest, SplitRequestsPlayTheSameAsOneRequest) {
    SequenceBuffer buffer(9);
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<double>(i) / 8.0;
    }
    const Request whole = request(buffer, 0, 40);
    std::vector<float> joined;
    int32_t position = 0;
    for (unsigned long frames : {1UL, 7UL, 8UL, 0UL, 13UL, 11UL}) {
        const Request part = request(buffer, position, frames);
        joined.insert(joined.end(), part.output.begin(), part.output.end());
        position = part.playPosition;
    }
    EXPECT_EQ(joined, whole.output);
    EXPECT_EQ(position, whole.playPosition);
}

} // namespace

} // namespace yammle
