// Playback through a real PortAudio stream into a PulseAudio null sink, and with no device.
#include "RecordingPortAudio.h"
#include "SoundServer.h"
#include "core/SequenceLength.h"
#include "playback/Player.h"
#include "sequence/SegmentPlanner.h"
#include "support/ReplayRandomSource.h"
#include "support/SilentPlannerFeedback.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr int32_t SAMPLES_PER_SECOND = 44100;
// The first samples of a new stream may be lost while the server connects it; the output
// latency asked for is 0.15 s.
constexpr int32_t MOST_LOST_AT_START = SAMPLES_PER_SECOND * 15 / 100;

// Where a recording meets the played sequence.
struct PlaybackMatch {
    bool found = false;
    size_t firstRecorded = 0;  // recording index of the first non-zero sample
    size_t signalLength = 0;   // first to last non-zero recorded sample
    int32_t firstPlayed = 0;   // sequence index of the first non-zero recorded sample
    size_t samplesInOrder = 0; // recorded samples that follow the loop from there, unbroken
};

// The loop is elements 0..size-2 of the buffer, as the callback plays it.
float loopSample(const SequenceBuffer& buffer, size_t index) {
    return static_cast<float>(buffer[index % (buffer.size() - 1)]);
}

PlaybackMatch matchRecording(const std::vector<float>& recording, const SequenceBuffer& buffer) {
    PlaybackMatch match;
    const auto isSignal = [](float sample) { return sample != 0.0F; };
    const auto first = std::find_if(recording.begin(), recording.end(), isSignal);
    if (first == recording.end()) {
        return match;
    }
    const auto last = std::find_if(recording.rbegin(), recording.rend(), isSignal).base();
    match.firstRecorded = static_cast<size_t>(first - recording.begin());
    match.signalLength = static_cast<size_t>(last - first);
    const size_t loopLength = buffer.size() - 1;
    const size_t probeLength = std::min<size_t>(match.signalLength, 2048);
    for (size_t start = 0; start < loopLength && !match.found; ++start) {
        size_t offset = 0;
        while (offset < probeLength && first[offset] == loopSample(buffer, start + offset)) {
            ++offset;
        }
        if (offset == probeLength) {
            match.found = true;
            match.firstPlayed = static_cast<int32_t>(start);
        }
    }
    if (match.found) {
        while (match.samplesInOrder < match.signalLength &&
               first[match.samplesInOrder] ==
                   loopSample(buffer, match.firstPlayed + match.samplesInOrder)) {
            ++match.samplesInOrder;
        }
    }
    return match;
}

class RealStreamTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!server.start()) {
            GTEST_SKIP() << "PulseAudio could not be started here (is it installed?):\n"
                         << server.startLog();
        }
    }

    // Presses Play with the real PortAudio and returns the recording of the sink.
    std::vector<float> recordPlayCommand(ProgramState& state, RandomSource& random) {
        const auto recordingPath = folder.path / "played.raw";
        EXPECT_TRUE(server.startRecording(recordingPath));
        RecordingErrorHandler errorHandler;
        Player player(state, errorHandler);
        SilentPlannerFeedback feedback;
        const auto playStart = std::chrono::steady_clock::now();
        if (state.appState.repeatMode == 0) {
            (void)planSequence(state, random, feedback);
            state.appState.playPosition = 0;
        }
        EXPECT_TRUE(player.play());
        playSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - playStart).count();
        EXPECT_EQ(errorHandler.reports, std::vector<std::string>{});
        // Let what the sink already mixed reach the recorder.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return server.stopRecording();
    }

    void describe(const std::vector<float>& recording, const PlaybackMatch& match) const {
        // The recorder runs before play() is called, so the silence before the first sound
        // bounds the delay from pressing Play to hearing it.
        std::cout << "recorded " << recording.size() << " samples; sound from sample "
                  << match.firstRecorded << " (" << match.firstRecorded * 1000 / SAMPLES_PER_SECOND
                  << " ms) for " << match.signalLength << " samples, starting at loop index "
                  << match.firstPlayed << "; play took " << playSeconds << " s\n";
    }

    TemporaryFolder folder;
    SoundServer server{folder.path};
    double playSeconds = 0.0;
};

// A ramp of distinct values, so that every recorded sample names its place in the loop.
TEST_F(RealStreamTest, RecordingHoldsTheLoopInOrderForTheDuration) {
    constexpr int32_t loopLength = SAMPLES_PER_SECOND / 4;
    ProgramState state;
    state.settings.durationMs = 1000;
    state.sequenceBuffer.resize(loopLength + 1);
    for (int32_t i = 0; i < loopLength; ++i) {
        state.sequenceBuffer[i] = (i + 1.0) / (loopLength + 1.0);
    }
    state.sequenceBuffer[loopLength] = 2.0; // the trailing element, never to be heard

    state.appState.repeatMode = 1; // play the buffer as it stands
    ReplayRandomSource noDraws({});

    const std::vector<float> recording = recordPlayCommand(state, noDraws);

    const PlaybackMatch match = matchRecording(recording, state.sequenceBuffer);
    describe(recording, match);
    ASSERT_TRUE(match.found);
    EXPECT_EQ(match.samplesInOrder, match.signalLength) << "a drop-out or a sample out of order";
    EXPECT_LT(match.firstPlayed, MOST_LOST_AT_START);
    const size_t heard = match.firstPlayed + match.signalLength;
    EXPECT_GT(heard, static_cast<size_t>(3 * loopLength)); // wrapped three times at least
    EXPECT_GE(heard, SAMPLES_PER_SECOND * 3 / 4);
    EXPECT_LE(heard, SAMPLES_PER_SECOND + SAMPLES_PER_SECOND / 4);
}

// A planned sequence plays from its first sample; Repeat then resumes where the stream stopped.
TEST_F(RealStreamTest, PlannedSequenceThenRepeatResumesWhereItStopped) {
    ProgramState state;
    state.settings.durationMs = 500;
    state.appState.totalSamples = samplesForDuration(500);
    MersenneRandomSource random(2024);

    const std::vector<float> first = recordPlayCommand(state, random);
    const PlaybackMatch firstMatch = matchRecording(first, state.sequenceBuffer);
    describe(first, firstMatch);
    ASSERT_TRUE(firstMatch.found);
    EXPECT_EQ(firstMatch.samplesInOrder, firstMatch.signalLength);
    EXPECT_LT(firstMatch.firstPlayed, MOST_LOST_AT_START);

    const int32_t stoppedAt = state.appState.playPosition;
    state.appState.repeatMode = 1;
    const std::vector<float> second = recordPlayCommand(state, random);
    const PlaybackMatch secondMatch = matchRecording(second, state.sequenceBuffer);
    describe(second, secondMatch);
    ASSERT_TRUE(secondMatch.found);
    EXPECT_EQ(secondMatch.samplesInOrder, secondMatch.signalLength);
    const int32_t loopLength = state.appState.totalSamples;
    EXPECT_LT((secondMatch.firstPlayed - stoppedAt + loopLength) % loopLength, MOST_LOST_AT_START);
}

// With no sound server and no sound card PortAudio has no default output device, so opening
// the stream fails and the handler gets PortAudio's text.
TEST(NoOutputDeviceTest, OpenFailureReachesTheErrorHandler) {
    TemporaryFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
    setenv("HOME", folder.path.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + (folder.path / "no-server").string()).c_str(), 1);
    PortAudioCalls& portAudio = systemPortAudio();
    ASSERT_EQ(portAudio.initialize(), paNoError);
    const bool hasDevice = portAudio.defaultOutputDevice() != paNoDevice;
    portAudio.terminate();
    if (hasDevice) {
        GTEST_SKIP() << "this machine has an audio output device";
    }

    ProgramState state;
    RecordingErrorHandler errorHandler;
    Player player(state, errorHandler);
    EXPECT_FALSE(player.play());
    EXPECT_EQ(errorHandler.reports, std::vector<std::string>{"Invalid device"});
    EXPECT_EQ(state.appState.hasSequence, 1);
    unsetenv("PULSE_SERVER");
}

} // namespace

} // namespace yammle
