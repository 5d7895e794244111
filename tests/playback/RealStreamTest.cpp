// Playback through a real PortAudio stream into a PulseAudio null sink, and with no device:
// every sample handed out must be in the recording, in order, up to the last one.
#include "RecordingPortAudio.h"
#include "core/SequenceLength.h"
#include "playback/Player.h"
#include "sequence/SegmentPlanner.h"
#include "support/PacatYardstick.h"
#include "support/RecordingMatch.h"
#include "support/ReplayRandomSource.h"
#include "support/SilentPlannerFeedback.h"
#include "support/SoundServer.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double SAMPLES_PER_MS = 44.1;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The real PortAudio, timing how long each step of a playback takes.
// How long each PortAudio step of one playback took.
struct StepTimes {
    double initializeMs = 0, openMs = 0, startMs = 0, stopMs = 0, terminateMs = 0;
};

class TimedPortAudio final : public PortAudioCalls {
  public:
    StepTimes times;

    PaError initialize() override {
        return timed(times.initializeMs, [&] { return real.initialize(); });
    }
    PaDeviceIndex defaultOutputDevice() override { return real.defaultOutputDevice(); }
    PaError openStream(PaStream** stream, const PaStreamParameters* input,
                       const PaStreamParameters* output, double sampleRate,
                       unsigned long framesPerBuffer, PaStreamFlags flags,
                       PaStreamCallback* callback, void* userData) override {
        return timed(times.openMs, [&] {
            return real.openStream(stream, input, output, sampleRate, framesPerBuffer, flags,
                                   callback, userData);
        });
    }
    double outputLatencySeconds(PaStream* stream) override {
        return real.outputLatencySeconds(stream);
    }
    PaError startStream(PaStream* stream) override {
        return timed(times.startMs, [&] { return real.startStream(stream); });
    }
    PaError isStreamActive(PaStream* stream) override { return real.isStreamActive(stream); }
    PaError stopStream(PaStream* stream) override {
        return timed(times.stopMs, [&] { return real.stopStream(stream); });
    }
    PaError terminate() override {
        return timed(times.terminateMs, [&] { return real.terminate(); });
    }
    const char* errorText(PaError code) override { return real.errorText(code); }
    Clock::time_point now() override { return real.now(); }
    void sleep(long durationMs) override { real.sleep(durationMs); }

  private:
    template <typename Call> PaError timed(double& ms, Call call) {
        const Clock::time_point before = Clock::now();
        const PaError result = call();
        ms = millisecondsBetween(before, Clock::now());
        return result;
    }
    PortAudioCalls& real = systemPortAudio();
};

// One press of Play: what it handed out, where the recorder stood at the press, how long
// it held the caller.
struct Press {
    std::vector<float> handedOut;
    size_t recordedAtPress = 0;
    double heldMs = 0;
    StepTimes steps;
};

class RealStreamTest : public testing::Test {
  protected:
    void startServer(SinkRewinds rewinds) {
        server.emplace(folder.path, rewinds);
        if (!server->start()) {
            GTEST_SKIP() << "PulseAudio could not be started here (is it installed?):\n"
                         << server->startLog();
        }
    }

    void startRecording(SoundServer::Recorder recorder) {
        ASSERT_TRUE(server->startRecording(folder.path / "played.raw", recorder));
    }

    // Presses Play with the real PortAudio: a new planning unless in Repeat mode, then the
    // playback.
    Press press(ProgramState& state, RandomSource& random) {
        Press done;
        done.recordedAtPress = server->recordedSamples();
        RecordingErrorHandler errorHandler;
        Player player(errorHandler, portAudio);
        SilentPlannerFeedback feedback;
        const Clock::time_point pressedAt = Clock::now();
        if (state.appState.repeatMode == 0) {
            (void)planSequence(state, random, feedback);
            state.appState.playPosition = 0;
        }
        const int32_t position = state.appState.playPosition;
        EXPECT_TRUE(player.play(state.sequenceBuffer, state.appState.playPosition,
                                state.settings.durationMs));
        done.heldMs = millisecondsBetween(pressedAt, Clock::now());
        done.steps = portAudio.times;
        EXPECT_EQ(errorHandler.reports, std::vector<std::string>{});
        done.handedOut =
            loopSamples(state.sequenceBuffer, static_cast<size_t>(position),
                        static_cast<size_t>(samplesForDuration(state.settings.durationMs)));
        return done;
    }

    // Stops the recorder once what the sink mixed last has reached it.
    std::vector<float> stopRecording() {
        std::this_thread::sleep_for(300ms);
        return server->stopRecording();
    }

    // How long each step took; with a warm recorder, also how long from the press to the
    // first sound at the sink.
    void describeTimes(const Press& press, const RecordingMatch& match, bool warm) const {
        std::cout << "held " << press.heldMs << " ms for "
                  << static_cast<double>(press.handedOut.size()) / SAMPLES_PER_MS
                  << " ms of sound: initialise " << press.steps.initializeMs << " ms, open "
                  << press.steps.openMs << " ms, start " << press.steps.startMs << " ms, stop "
                  << press.steps.stopMs << " ms, terminate " << press.steps.terminateMs << " ms";
        if (warm && match.found) {
            std::cout << "; press to first sound at the sink "
                      << static_cast<double>(match.firstRecorded - press.recordedAtPress) /
                             SAMPLES_PER_MS
                      << " ms";
        }
        std::cout << "\n";
    }

    TemporaryFolder folder;
    std::optional<SoundServer> server;
    TimedPortAudio portAudio;
};

struct FreshPlay {
    SinkRewinds rewinds;
    SoundServer::Recorder recorder;
    int32_t durationMs;
};

class FreshPlayTest : public RealStreamTest, public testing::WithParamInterface<FreshPlay> {};

// A newly planned sequence, Play pressed on a sink that is only just starting (as soon as
// the recorder is connected, before it delivers anything: the sink is still asleep for up
// to two seconds and may start the stream late) or on a running one: every sample up to the
// last is heard, in order, then silence. A sink that never rewinds loses nothing; one that
// may rewind loses no more of the start than PulseAudio's own client, `pacat`, loses of the
// same samples on a server started the same way.
TEST_P(FreshPlayTest, EverySampleUpToTheLastIsHeard) {
    const FreshPlay& fresh = GetParam();
    startServer(fresh.rewinds);
    startRecording(fresh.recorder);
    ProgramState state;
    setLengthFromDuration(state.settings, state.appState, fresh.durationMs);
    MersenneRandomSource random(2024);

    const Press played = press(state, random);
    const std::vector<float> recording = stopRecording();
    server.reset();

    const RecordingMatch match = matchRecording(recording, played.handedOut);
    std::cout << match.describe(played.handedOut.size()) << "\n";
    describeTimes(played, match, fresh.recorder == SoundServer::Recorder::Warm);
    ASSERT_TRUE(match.found);
    EXPECT_TRUE(match.lastIncluded);
    EXPECT_TRUE(match.silenceAfter);
    if (fresh.rewinds == SinkRewinds::Forbidden) {
        EXPECT_EQ(match.firstPlayed, 0U);
        return;
    }
    const std::optional<RecordingMatch> pacat =
        matchPacatPlayback(folder.path / "pacat", fresh.rewinds, fresh.recorder, played.handedOut);
    ASSERT_TRUE(pacat && pacat->found) << "pacat's playback could not be recorded";
    std::cout << "pacat: " << pacat->describe(played.handedOut.size()) << "\n";
    EXPECT_LE(match.firstPlayed, pacat->firstPlayed + MOST_LOST_BEYOND_PACAT);
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, FreshPlayTest, testing::ValuesIn([] {
        std::vector<FreshPlay> cases;
        for (const SinkRewinds rewinds : {SinkRewinds::Allowed, SinkRewinds::Forbidden}) {
            for (const auto recorder : {SoundServer::Recorder::Cold, SoundServer::Recorder::Warm}) {
                for (const int32_t durationMs : {500, 2000}) {
                    cases.push_back({rewinds, recorder, durationMs});
                }
            }
        }
        return cases;
    }()),
    [](const testing::TestParamInfo<FreshPlay>& info) {
        return std::string(info.param.rewinds == SinkRewinds::Allowed ? "Rewinding" : "NoRewinds") +
               (info.param.recorder == SoundServer::Recorder::Cold ? "Waking" : "Running") +
               std::to_string(info.param.durationMs) + "ms";
    });

class RepeatTest : public RealStreamTest, public testing::WithParamInterface<SinkRewinds> {};

// Three presses in Repeat mode, 700 ms each, over a loaded 2.5 s sequence of distinct values
// on a running sink: each press picks up exactly where the sound of the one before stopped.
// A sink that never rewinds loses nothing of any press; one that may rewind, no more than
// `pacat` loses of the first press's samples on a server of its own.
TEST_P(RepeatTest, EachPressResumesWhereTheSoundStopped) {
    startServer(GetParam());
    startRecording(SoundServer::Recorder::Warm);
    constexpr int32_t loopLength = 110250;
    SequenceBuffer loop(loopLength + 1);
    for (int32_t i = 0; i < loopLength; ++i) {
        loop[i] = (i + 1.0) / (loopLength + 1.0);
    }
    loop[loopLength] = 2.0; // the trailing element, never to be heard
    ProgramState state;
    adoptLoadedSequence(state, loop, loopLength);
    state.settings.durationMs = 700;
    state.appState.playPosition = 100000; // the second press wraps
    ReplayRandomSource noDraws({});

    std::vector<Press> presses;
    for (int i = 0; i < 3; ++i) {
        presses.push_back(press(state, noDraws));
        describeTimes(presses.back(), {}, false);
    }
    const std::vector<float> recording = stopRecording();
    server.reset();
    size_t mostLost = 0;
    if (GetParam() == SinkRewinds::Allowed) {
        const std::optional<RecordingMatch> pacat = matchPacatPlayback(
            folder.path / "pacat", GetParam(), SoundServer::Recorder::Warm, presses[0].handedOut);
        ASSERT_TRUE(pacat && pacat->found) << "pacat's playback could not be recorded";
        std::cout << "pacat: " << pacat->describe(presses[0].handedOut.size()) << "\n";
        mostLost = pacat->firstPlayed + MOST_LOST_BEYOND_PACAT;
    }

    size_t recordedUpTo = 0;
    for (size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        const RecordingMatch match = matchRecording(recording, presses[i].handedOut, recordedUpTo);
        std::cout << "press " << i + 1 << ": " << match.describe(presses[i].handedOut.size())
                  << "\n";
        describeTimes(presses[i], match, true);
        ASSERT_TRUE(match.found);
        EXPECT_TRUE(match.lastIncluded);
        EXPECT_LE(match.firstPlayed, mostLost)
            << "the press did not resume where the sound stopped";
        recordedUpTo = match.recordedEnd();
    }
    EXPECT_EQ(state.appState.playPosition, (100000 + 3 * 30870) % loopLength);
}

INSTANTIATE_TEST_SUITE_P(Sinks, RepeatTest,
                         testing::Values(SinkRewinds::Allowed, SinkRewinds::Forbidden),
                         [](const testing::TestParamInfo<SinkRewinds>& info) {
                             return info.param == SinkRewinds::Allowed ? "Rewinding" : "NoRewinds";
                         });

// A sound server that dies during a playback ends it within a second; the caller goes on.
TEST_F(RealStreamTest, ALostSoundServerEndsThePlayback) {
    startServer(SinkRewinds::Allowed);
    ProgramState state;
    state.sequenceBuffer.assign(44101, 0.25);
    state.appState.repeatMode = 1;
    state.settings.durationMs = 4000;
    RecordingErrorHandler errorHandler;
    Player player(errorHandler, portAudio);

    Clock::time_point killedAt;
    // Killed a moment after the stream has joined the sink, however long PortAudio took to
    // get there.
    std::thread killer([&] {
        (void)server->waitForPlayingStream();
        std::this_thread::sleep_for(300ms);
        killedAt = Clock::now();
        server->kill();
    });
    const bool played =
        player.play(state.sequenceBuffer, state.appState.playPosition, state.settings.durationMs);
    const Clock::time_point returnedAt = Clock::now();
    killer.join();

    EXPECT_TRUE(played);
    const double afterKillMs = millisecondsBetween(killedAt, returnedAt);
    std::cout << "returned " << afterKillMs << " ms after the server was killed\n";
    EXPECT_LT(afterKillMs, 1000.0);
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
    Player player(errorHandler);
    EXPECT_FALSE(
        player.play(state.sequenceBuffer, state.appState.playPosition, state.settings.durationMs));
    EXPECT_EQ(errorHandler.reports, std::vector<std::string>{"Invalid device"});
    unsetenv("PULSE_SERVER");
}

} // namespace

} // namespace yammle
