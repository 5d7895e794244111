// The play subcommand and say --play: through a real sound server into a recorded sink, whose
// start loses no more than PulseAudio's own client, when that server dies, and without any
// audio output device.
#include "CliRunner.h"
#include "support/PacatYardstick.h"
#include "support/RecordingMatch.h"
#include "support/SoundServer.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace yammle {

namespace {

using namespace std::chrono_literals;

// Under the leak checker, the full unwinder traces what ALSA's plugins keep back to ALSA,
// through plugins it has unloaded again, so that those allocations can be suppressed.
RunEnvironment playingEnvironment() {
    RunEnvironment environment;
    environment.set = {{"ASAN_OPTIONS", "detect_leaks=1:fast_unwind_on_malloc=0"}};
    return environment;
}

// What a server's sink recorded while the program ran with arguments: the server is started
// in folder / "sound" with a sink that treats rewinds as said, and its recorder as said.
// Nothing when the server or the recorder could not be started.
struct RecordedRun {
    RunResult run;
    std::vector<float> recording;
};

std::optional<RecordedRun> runRecorded(const std::filesystem::path& folder, SinkRewinds rewinds,
                                       SoundServer::Recorder recorder,
                                       const std::vector<std::string>& arguments) {
    SoundServer server(folder / "sound", rewinds);
    if (!server.start() || !server.startRecording(folder / "played.raw", recorder)) {
        return std::nullopt;
    }
    RecordedRun recorded{runYammle(folder, arguments, playingEnvironment()), {}};
    std::this_thread::sleep_for(300ms);
    recorded.recording = server.stopRecording();
    return recorded;
}

// Every sample handed out up to the last is heard, in order, then silence. A sink that never
// rewinds loses nothing of the start; the server's default sink, which may rewind, loses no
// more of it than `pacat` loses of the same samples on a server started the same way.
void expectHeardLikePacat(const std::filesystem::path& folder, SinkRewinds rewinds,
                          SoundServer::Recorder recorder, const std::vector<float>& recording,
                          const std::vector<float>& handedOut) {
    const RecordingMatch match = matchRecording(recording, handedOut);
    const std::string found = match.describe(handedOut.size());
    std::cout << found << "\n";
    ASSERT_TRUE(match.found) << found;
    EXPECT_TRUE(match.lastIncluded) << found;
    EXPECT_TRUE(match.silenceAfter) << found;
    if (rewinds == SinkRewinds::Forbidden) {
        EXPECT_EQ(match.firstPlayed, 0U) << found;
        return;
    }
    const std::optional<RecordingMatch> pacat =
        matchPacatPlayback(folder / "pacat", rewinds, recorder, handedOut);
    ASSERT_TRUE(pacat && pacat->found) << "pacat's playback could not be recorded";
    std::cout << "pacat: " << pacat->describe(handedOut.size()) << "\n";
    EXPECT_LE(match.firstPlayed, pacat->firstPlayed + MOST_LOST_BEYOND_PACAT) << found;
}

struct StartCase {
    SinkRewinds rewinds;
    SoundServer::Recorder recorder;
    int durationMs;
};

class PlayStartTest : public testing::TestWithParam<StartCase> {};

// `yammle play FILE`, started while the sink is asleep (as soon as the recorder is
// connected) or running: every sample of the file's sequence up to its last is heard, and on
// the server's default sink, which may rewind, no more of the babble's start is lost than
// `pacat` loses.
TEST_P(PlayStartTest, PlaysEverySampleOfAFileUpToTheLast) {
    const StartCase& start = GetParam();
    const TemporaryFolder folder;
    const std::string duration = std::to_string(start.durationMs);
    ASSERT_EQ(
        runYammle(folder.path, {"render", "--seed", "7", "--duration", duration, "-o", "line.yt"})
            .exitCode,
        0);
    const std::vector<double> sequence = readSequenceValues(folder / "line.yt");
    const std::optional<RecordedRun> played =
        runRecorded(folder.path, start.rewinds, start.recorder, {"play", "line.yt"});
    if (!played) {
        GTEST_SKIP() << "PulseAudio could not be started here";
    }

    EXPECT_EQ(played->run.exitCode, 0) << played->run.err;
    expectHeardLikePacat(folder.path, start.rewinds, start.recorder, played->recording,
                         loopSamples(sequence, 0, sequence.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, PlayStartTest,
    testing::Values(StartCase{SinkRewinds::Allowed, SoundServer::Recorder::Cold, 500},
                    StartCase{SinkRewinds::Allowed, SoundServer::Recorder::Cold, 2000},
                    StartCase{SinkRewinds::Allowed, SoundServer::Recorder::Warm, 500},
                    StartCase{SinkRewinds::Allowed, SoundServer::Recorder::Warm, 2000},
                    StartCase{SinkRewinds::Forbidden, SoundServer::Recorder::Cold, 1000}),
    [](const testing::TestParamInfo<StartCase>& info) {
        return std::string(info.param.rewinds == SinkRewinds::Allowed ? "Rewinding" : "NoRewinds") +
               (info.param.recorder == SoundServer::Recorder::Cold ? "Waking" : "Running") +
               std::to_string(info.param.durationMs) + "ms";
    });

// `yammle say --play` plays the line it writes, every sample up to the last, on a waking
// sink of either kind.
TEST(PlayTest, SayPlaysTheLineItWrites) {
    for (const SinkRewinds rewinds : {SinkRewinds::Forbidden, SinkRewinds::Allowed}) {
        SCOPED_TRACE(rewinds == SinkRewinds::Allowed ? "rewinding sink" : "sink without rewinds");
        const TemporaryFolder folder;
        const std::optional<RecordedRun> said =
            runRecorded(folder.path, rewinds, SoundServer::Recorder::Cold,
                        {"say", "Hi there!", "-o", "line.yt", "--play"});
        if (!said) {
            GTEST_SKIP() << "PulseAudio could not be started here";
        }

        ASSERT_EQ(said->run.exitCode, 0) << said->run.err;
        const std::vector<double> sequence = readSequenceValues(folder / "line.yt");
        expectHeardLikePacat(folder.path, rewinds, SoundServer::Recorder::Cold, said->recording,
                             loopSamples(sequence, 0, sequence.size() - 1));
    }
}

// Samples beyond ±1 in a file are clipped on their way to the device and counted; they used to
// reach it as they were (5.0 is +14 dBFS).
TEST(PlayTest, SamplesBeyondOneAreClippedOnTheirWayToTheDevice) {
    const TemporaryFolder folder;
    SoundServer server(folder / "sound", SinkRewinds::Forbidden);
    if (!server.start()) {
        GTEST_SKIP() << "PulseAudio could not be started here:\n" << server.startLog();
    }
    std::vector<double> loud(4411, 0.5);
    for (size_t i = 1000; i < 1100; ++i) {
        loud[i] = i % 2 == 0 ? 5.0 : -3.0;
    }
    writeSequenceValues(folder / "loud.yt", loud);
    ASSERT_TRUE(server.startRecording(folder / "played.raw", SoundServer::Recorder::Cold));
    const RunResult run = runYammle(folder.path, {"play", "loud.yt"}, playingEnvironment());
    std::this_thread::sleep_for(300ms);
    const std::vector<float> recording = server.stopRecording();

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "yammle: warning: 100 samples beyond ±1 in loud.yt were clipped on their "
                       "way to the audio device\n");
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(*std::max_element(recording.begin(), recording.end()), 1.0F);
    EXPECT_EQ(*std::min_element(recording.begin(), recording.end()), -1.0F);
}

// A sound server that dies during a playback ends it within a second, with the exit code of
// a playback that ended.
TEST(PlayTest, ALostSoundServerEndsThePlayback) {
    const TemporaryFolder folder;
    SoundServer server(folder / "sound");
    if (!server.start()) {
        GTEST_SKIP() << "PulseAudio could not be started here:\n" << server.startLog();
    }
    writeSequenceValues(folder / "long.yt", std::vector<double>(176401, 0.1));

    std::chrono::steady_clock::time_point killedAt;
    // Killed a moment after the stream has joined the sink, however long the program took to
    // get there.
    std::thread killer([&] {
        (void)server.waitForPlayingStream();
        std::this_thread::sleep_for(300ms);
        killedAt = std::chrono::steady_clock::now();
        server.kill();
    });
    const RunResult run = runYammle(folder.path, {"play", "long.yt"}, playingEnvironment());
    const auto returnedAt = std::chrono::steady_clock::now();
    killer.join();

    EXPECT_EQ(run.exitCode, 0) << run.err;
    const double afterKillMs =
        std::chrono::duration<double, std::milli>(returnedAt - killedAt).count();
    std::cout << "ended " << afterKillMs << " ms after the server was killed\n";
    EXPECT_LT(afterKillMs, 1000.0);
}

// No sound server (an empty runtime folder, a server address where none listens, so no
// server is started on demand) and no sound card: one line naming the command and what to
// check, exit code 1.
TEST(PlayTest, NoOutputDeviceExitsOneSayingWhatToCheck) {
    const TemporaryFolder folder;
    writeSequenceValues(folder / "short.yt", std::vector<double>(4410, 0.1));
    std::filesystem::create_directory(folder / "runtime");
    RunEnvironment noSound;
    noSound.set = {{"XDG_RUNTIME_DIR", (folder / "runtime").string()},
                   {"PULSE_SERVER", "unix:" + (folder / "no-server").string()}};
    const struct {
        std::vector<std::string> arguments;
        std::string command;
    } cases[] = {
        {{"play", "short.yt"}, "play"},
        {{"play", "--seed", "1", "--duration", "200"}, "play"},
        {{"say", "hi", "--play"}, "say --play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const RunResult run = runYammle(folder.path, c.arguments, noSound);
        if (run.exitCode == 0) {
            GTEST_SKIP() << "this machine has an audio output device";
        }
        EXPECT_EQ(run.exitCode, 1);
        // The first line; under the leak checker, ALSA's plugins, unloaded when PortAudio shuts
        // down, may add a report of allocations they never freed.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
                  "yammle: " + c.command +
                      ": no audio output device found (Invalid device): check that a "
                      "sound server (PulseAudio or PipeWire) is running and has a "
                      "default output device\n");
    }
}

} // namespace

} // namespace yammle
