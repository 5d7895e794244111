// The Player's PortAudio calls, their arguments, its failure paths and the timing of its
// wait, against a recording fake on a simulated clock.
#include "playback/Player.h"

#include "RecordingPortAudio.h"
#include "core/SequenceLength.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace yammle {

namespace {

using Calls = std::vector<std::string>;

const Calls FULL_RUN{"initialize",  "defaultOutputDevice", "openStream", "outputLatencySeconds",
                     "startStream", "stopStream",          "terminate"};

struct PlayerRun {
    std::vector<double> sequence = std::vector<double>(4411, 0.5);
    int32_t playPosition = 0;
    RecordingPortAudio portAudio;
    RecordingErrorHandler errorHandler;
    Player player{errorHandler, portAudio};

    [[nodiscard]] bool play(int32_t durationMs) {
        return player.play(sequence, playPosition, durationMs);
    }
};

TEST(PlayerTest, OpensOneMonoFloatStreamAndTerminatesAfterThePlayback) {
    PlayerRun run;

    ASSERT_TRUE(run.play(1234));

    EXPECT_EQ(run.portAudio.calls, FULL_RUN);
    EXPECT_FALSE(run.portAudio.openedWithInput);
    const PaStreamParameters& output = run.portAudio.outputParameters;
    EXPECT_EQ(output.device, RecordingPortAudio::DEFAULT_DEVICE);
    EXPECT_EQ(output.channelCount, 1);
    EXPECT_EQ(output.sampleFormat, paFloat32);
    EXPECT_EQ(output.suggestedLatency, 0.15);
    EXPECT_EQ(output.hostApiSpecificStreamInfo, nullptr);
    EXPECT_EQ(run.portAudio.sampleRate, 44100.0);
    EXPECT_EQ(run.portAudio.framesPerBuffer, paFramesPerBufferUnspecified);
    EXPECT_EQ(run.portAudio.streamFlags, paNoFlag);
    EXPECT_EQ(run.portAudio.callback, &Player::audioCallback);
    EXPECT_NE(run.portAudio.userData, nullptr);
    EXPECT_EQ(run.portAudio.startedStream, run.portAudio.streamHandle());
    EXPECT_EQ(run.portAudio.stoppedStream, run.portAudio.streamHandle());
    EXPECT_TRUE(run.errorHandler.reports.empty());

    // The lead-in's silence, then the duration's samples.
    const std::vector<float>& played = run.portAudio.playedSamples;
    const auto soundStart = std::find(played.begin(), played.end(), 0.5F);
    EXPECT_EQ(soundStart - played.begin(), Player::LEAD_IN_FRAMES);
    EXPECT_EQ(std::count(played.begin(), played.end(), 0.5F), samplesForDuration(1234));
}

struct FailureCase {
    const char* name;
    PaError initializeResult;
    PaError openResult;
    PaError startResult;
    PaError stopResult;
    bool played;
    Calls calls;
    std::vector<std::string> reports;
};

// Only a failed initialise or open is reported, and then play() stops at once; a failed open
// still releases PortAudio. Start, stop and terminate failures change nothing.
TEST(PlayerTest, FailuresAreReportedOnlyWhenPortAudioCannotStart) {
    const FailureCase cases[] = {
        {"initialise fails",
         paUnanticipatedHostError,
         paNoError,
         paNoError,
         paNoError,
         false,
         Calls{"initialize", "errorText"},
         {"Unanticipated host error"}},
        {"open fails",
         paNoError,
         paInvalidDevice,
         paNoError,
         paNoError,
         false,
         Calls{"initialize", "defaultOutputDevice", "openStream", "terminate", "errorText"},
         {"Invalid device"}},
        {"start fails", paNoError, paNoError, paDeviceUnavailable, paNoError, true, FULL_RUN, {}},
        {"stop fails", paNoError, paNoError, paNoError, paTimedOut, true, FULL_RUN, {}},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        PlayerRun run;
        run.portAudio.initializeResult = failure.initializeResult;
        run.portAudio.openResult = failure.openResult;
        run.portAudio.startResult = failure.startResult;
        run.portAudio.stopResult = failure.stopResult;

        EXPECT_EQ(run.play(300), failure.played);

        EXPECT_EQ(run.portAudio.calls, failure.calls);
        EXPECT_EQ(run.errorHandler.reports, failure.reports);
    }
}

// A stream that does not start gets the silent wait of the duration, in one sleep.
TEST(PlayerTest, AStreamThatFailsToStartIsASilentWaitOfTheDuration) {
    PlayerRun run;
    run.portAudio.startResult = paDeviceUnavailable;

    ASSERT_TRUE(run.play(300));

    EXPECT_EQ(run.portAudio.sleepsMs, std::vector<long>{300});
    EXPECT_TRUE(run.portAudio.playedSamples.empty());
    EXPECT_EQ(run.playPosition, 0);
}

struct WaitCase {
    const char* name;
    std::optional<double> callbackDelaySeconds; // what the host says of each request
    std::optional<size_t> framesBeforeStall;    // the output stops asking for frames
    std::optional<long> activeForMs;            // the stream stops by itself
    double stopsAfterSeconds;                   // earliest stop; it may come 1 ms later
};

// The stream is stopped once its last sample has left the output: the lead-in and 1000 ms of
// sound (44100 samples) plus the output's delay. That delay is the host's figure for each
// request, or the stream's reported latency (0.35 s here) when the host's is missing or
// absurd. A stream that stops early ends the wait within one step; an output that never
// plays, at the bound.
TEST(PlayerTest, TheWaitEndsWhenTheLastSampleHasLeftTheOutput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double sound = 1.0 + static_cast<double>(Player::LEAD_IN_FRAMES) / SAMPLE_RATE;
    const WaitCase cases[] = {
        {"host's delay", 0.2, std::nullopt, std::nullopt, sound + 0.2},
        {"long host delay (a waking sink)", 1.5, std::nullopt, std::nullopt, sound + 1.5},
        {"no time information", std::nullopt, std::nullopt, std::nullopt, sound + 0.35},
        {"zero delay", 0.0, std::nullopt, std::nullopt, sound + 0.35},
        {"negative delay", -0.5, std::nullopt, std::nullopt, sound + 0.35},
        {"delay not a number", nan, std::nullopt, std::nullopt, sound + 0.35},
        {"absurd delay", 1e6, std::nullopt, std::nullopt, sound + 0.35},
        {"stream stops after 300 ms", 0.2, std::nullopt, 300, 0.3},
        {"output never plays", 0.2, 0, std::nullopt, 3.0},
        {"output stops midway", 0.2, 22050, std::nullopt, 3.0},
    };
    for (const WaitCase& wait : cases) {
        SCOPED_TRACE(wait.name);
        PlayerRun run;
        run.portAudio.callbackDelaySeconds = wait.callbackDelaySeconds;
        run.portAudio.framesBeforeStall = wait.framesBeforeStall;
        run.portAudio.activeForMs = wait.activeForMs;

        ASSERT_TRUE(run.play(1000));

        EXPECT_GE(run.portAudio.stoppedAfterSeconds, wait.stopsAfterSeconds - 1e-6);
        EXPECT_LT(run.portAudio.stoppedAfterSeconds, wait.stopsAfterSeconds + 0.001);
        EXPECT_EQ(run.portAudio.calls, FULL_RUN);
    }
}

// With durationMs 0 there is nothing to hand out: the stream stops right after it started.
TEST(PlayerTest, NothingToPlayStopsAtOnce) {
    PlayerRun run;

    ASSERT_TRUE(run.play(0));

    EXPECT_TRUE(run.portAudio.sleepsMs.empty());
    EXPECT_EQ(run.portAudio.stoppedAfterSeconds, 0.0);
    EXPECT_EQ(run.portAudio.calls, FULL_RUN);
}

} // namespace

} // namespace yammle
