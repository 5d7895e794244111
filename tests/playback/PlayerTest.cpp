// The Player's PortAudio calls, their arguments and its failure paths, against a recording fake.
#include "playback/Player.h"

#include "RecordingPortAudio.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

using Calls = std::vector<std::string>;

struct PlayerRun {
    ProgramState state;
    RecordingPortAudio portAudio;
    RecordingErrorHandler errorHandler;
    Player player{state, errorHandler, portAudio};
};

TEST(PlayerTest, PlaysOneMonoFloatStreamForTheDurationThenTerminates) {
    PlayerRun run;
    run.state.settings.durationMs = 1234;

    ASSERT_TRUE(run.player.play());

    EXPECT_EQ(run.portAudio.calls, (Calls{"initialize", "defaultOutputDevice", "openStream",
                                          "startStream", "sleep", "stopStream", "terminate"}));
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
    EXPECT_EQ(run.portAudio.userData, &run.state);
    EXPECT_EQ(run.portAudio.startedStream, run.portAudio.streamHandle());
    EXPECT_EQ(run.portAudio.stoppedStream, run.portAudio.streamHandle());
    EXPECT_EQ(run.portAudio.sleptMs, 1234);
    EXPECT_EQ(run.state.appState.hasSequence, 1);
    EXPECT_TRUE(run.errorHandler.reports.empty());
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
    const Calls fullRun{"initialize", "defaultOutputDevice", "openStream", "startStream",
                        "sleep",      "stopStream",          "terminate"};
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
        {"start fails", paNoError, paNoError, paDeviceUnavailable, paNoError, true, fullRun, {}},
        {"stop fails", paNoError, paNoError, paNoError, paTimedOut, true, fullRun, {}},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        PlayerRun run;
        run.state.settings.durationMs = 300;
        run.portAudio.initializeResult = failure.initializeResult;
        run.portAudio.openResult = failure.openResult;
        run.portAudio.startResult = failure.startResult;
        run.portAudio.stopResult = failure.stopResult;

        EXPECT_EQ(run.player.play(), failure.played);

        EXPECT_EQ(run.portAudio.calls, failure.calls);
        EXPECT_EQ(run.errorHandler.reports, failure.reports);
        EXPECT_EQ(run.state.appState.hasSequence, 1);
        if (failure.played) {
            EXPECT_EQ(run.portAudio.sleptMs, 300);
        }
    }
}

} // namespace

} // namespace yammle
