// The audio callback against known buffers: looping, the unplayed trailing element, the
// lead-in, the duration's samples then silence, conversion, and when it says the sound ends.
#include "RecordingPortAudio.h"
#include "playback/Player.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr float UNTOUCHED = -1234.5F;
constexpr int64_t ENDLESS = 1'000'000;

struct Request {
    std::vector<float> output;
    int32_t playPosition = 0;
    int result = -1;
};

// A session over buffer as the Player sets it up; its atomic keeps it in place.
void prepare(PlaybackSession& session, const std::vector<double>& buffer, int32_t startPosition,
             int64_t samplesToHandOut, PortAudioCalls& clock, int64_t leadInFrames = 0) {
    session.samples = buffer.data();
    session.lastIndex = static_cast<int32_t>(buffer.size() - 1);
    session.leadInFrames = leadInFrames;
    session.samplesToHandOut = samplesToHandOut;
    session.position = startPosition;
    session.fallbackLatencySeconds = 0.35;
    session.clock = &clock;
}

// Runs one request of frameCount frames through the session.
Request pull(PlaybackSession& session, unsigned long frameCount,
             const PaStreamCallbackTimeInfo* timeInfo = nullptr) {
    Request done;
    done.output.assign(frameCount + 1, UNTOUCHED); // one slot more, to catch an overrun
    done.result =
        Player::audioCallback(nullptr, done.output.data(), frameCount, timeInfo, 0, &session);
    done.output.pop_back();
    done.playPosition = session.position;
    return done;
}

struct LoopCase {
    const char* name;
    std::vector<double> buffer;
    int32_t startPosition;
    unsigned long frameCount;
    std::vector<float> expectedOutput;
    int32_t expectedPosition;
};

// The trailing element (99 below) is never played; the loop wraps to 0 after lastIndex - 1.
TEST(AudioCallbackTest, LoopsOverAllButTheTrailingElement) {
    const std::vector<double> sequence{10, 11, 12, 13, 99};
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
    RecordingPortAudio clock;
    for (const LoopCase& loop : cases) {
        SCOPED_TRACE(loop.name);
        PlaybackSession session;
        prepare(session, loop.buffer, loop.startPosition, ENDLESS, clock);
        const Request done = pull(session, loop.frameCount);
        EXPECT_EQ(done.output, loop.expectedOutput);
        EXPECT_EQ(done.playPosition, loop.expectedPosition);
        EXPECT_EQ(done.result, paContinue);
    }
}

// Samples reach the device rounded to the nearest float and otherwise unchanged: no limiting
// of values beyond ±1.
TEST(AudioCallbackTest, ConvertsToNearestFloatWithoutLimiting) {
    const double justAboveHalfUlp = 1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -40);
    const std::vector<double> buffer{justAboveHalfUlp, -3.75, 2.5e6, 0.1, 0.0};
    RecordingPortAudio clock;
    PlaybackSession session;
    prepare(session, buffer, 0, ENDLESS, clock);
    EXPECT_EQ(pull(session, 4).output,
              (std::vector<float>{1.0F + std::ldexp(1.0F, -23), -3.75F, 2.5e6F, 0.1F}));
}

// Requests of any size join up seamlessly into the lead-in's silence, exactly
// samplesToHandOut samples of the loop, then silence; the position ends one past the last
// sample handed out, so a Repeat resumes at the very next one.
TEST(AudioCallbackTest, HandsOutTheLeadInTheDurationsSamplesThenSilence) {
    std::vector<double> buffer(9);
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = (static_cast<double>(i) + 1.0) / 8.0;
    }
    // No lead-in, one that ends inside a request, one that ends between two, one longer than
    // a request.
    for (const int64_t leadIn : {0, 3, 8, 17}) {
        SCOPED_TRACE("lead-in " + std::to_string(leadIn));
        RecordingPortAudio clock;
        PlaybackSession session;
        prepare(session, buffer, 5, 21, clock, leadIn);
        std::vector<float> joined;
        for (unsigned long frames : {1UL, 7UL, 8UL, 0UL, 13UL, 11UL, 20UL}) {
            const Request part = pull(session, frames);
            joined.insert(joined.end(), part.output.begin(), part.output.end());
        }

        std::vector<float> expected(static_cast<size_t>(leadIn), 0.0F);
        for (size_t i = 0; i < 21; ++i) {
            expected.push_back(static_cast<float>(buffer[(5 + i) % 8]));
        }
        expected.resize(60, 0.0F);
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(session.position, (5 + 21) % 8);
        EXPECT_EQ(session.framesHandedOut, 60);
    }
}

struct EndCase {
    const char* name;
    int64_t leadInFrames;
    bool withTimeInfo;
    double outputBufferDacTime; // currentTime is 100 s
    double expectedSecondsToEnd;
};

// Once the last sample is handed out, each request says when it will have left the output:
// its own first frame's delay (the host's figure, else the stream's reported latency) plus
// the lead-in and sound still ahead of that frame. Before that, nothing is said.
TEST(AudioCallbackTest, SaysWhenTheLastSampleWillHaveLeftTheOutput) {
    const EndCase cases[] = {
        {"host's delay", 0, true, 100.25, 0.25 + 100.0 / SAMPLE_RATE},
        {"no time information", 0, false, 0.0, 0.35 + 100.0 / SAMPLE_RATE},
        {"delay in the past", 0, true, 99.0, 0.35 + 100.0 / SAMPLE_RATE},
        {"after a lead-in", 50, true, 100.25, 0.25 + 100.0 / SAMPLE_RATE},
    };
    const std::vector<double> buffer(1001, 0.5);
    for (const EndCase& end : cases) {
        SCOPED_TRACE(end.name);
        RecordingPortAudio clock;
        PlaybackSession session;
        prepare(session, buffer, 0, 612 - end.leadInFrames, clock, end.leadInFrames);
        PaStreamCallbackTimeInfo timeInfo{};
        timeInfo.currentTime = 100.0;
        timeInfo.outputBufferDacTime = end.outputBufferDacTime;
        const PaStreamCallbackTimeInfo* info = end.withTimeInfo ? &timeInfo : nullptr;

        (void)pull(session, 512, info);
        EXPECT_EQ(session.soundEndsAtNs.load(), PlaybackSession::NOT_YET);
        (void)pull(session, 512, info); // frames 512..1023; the sound ends 100 frames in

        const auto expected = clock.now().time_since_epoch() +
                              std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::duration<double>(end.expectedSecondsToEnd));
        EXPECT_NEAR(static_cast<double>(session.soundEndsAtNs.load()),
                    static_cast<double>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(expected).count()),
                    2.0);
    }
}

} // namespace

} // namespace yammle
