// The play subcommand: through a real sound server into a recorded sink, when that server
// dies, and without any audio output device.
#include "CliRunner.h"
#include "support/RecordingMatch.h"
#include "support/SoundServer.h"

#include <algorithm>
#include <chrono>
#include <iostream>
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

// `yammle play FILE`, started as soon as the recorder is connected: every sample of the
// file's sequence up to its last is heard, in order, then silence.
TEST(PlayTest, PlaysEverySampleOfAFileUpToTheLast) {
    const TemporaryFolder folder;
    SoundServer server(folder / "sound", SinkRewinds::Forbidden);
    if (!server.start()) {
        GTEST_SKIP() << "PulseAudio could not be started here:\n" << server.startLog();
    }
    ASSERT_EQ(
        runYammle(folder.path, {"render", "--seed", "7", "--duration", "1000", "-o", "line.yt"})
            .exitCode,
        0);
    const std::vector<double> sequence = readSequenceValues(folder / "line.yt");
    ASSERT_TRUE(server.startRecording(folder / "played.raw", SoundServer::Recorder::Cold));

    const RunResult run = runYammle(folder.path, {"play", "line.yt"}, playingEnvironment());
    std::this_thread::sleep_for(300ms);
    const std::vector<float> recording = server.stopRecording();

    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<float> handedOut = loopSamples(sequence, 0, 44100);
    const RecordingMatch match = matchRecording(recording, handedOut);
    const std::string found = match.describe(handedOut.size());
    std::cout << found << "\n";
    EXPECT_TRUE(match.lastIncluded) << found;
    EXPECT_TRUE(match.silenceAfter) << found;
    EXPECT_GE(match.samplesInOrder, handedOut.size() * 97 / 100) << found;
}

// `yammle say --play` plays the line it writes, every sample up to the last.
TEST(PlayTest, SayPlaysTheLineItWrites) {
    const TemporaryFolder folder;
    SoundServer server(folder / "sound", SinkRewinds::Forbidden);
    if (!server.start()) {
        GTEST_SKIP() << "PulseAudio could not be started here:\n" << server.startLog();
    }
    ASSERT_TRUE(server.startRecording(folder / "played.raw", SoundServer::Recorder::Cold));

    const RunResult run = runYammle(folder.path, {"say", "Hi there!", "-o", "line.yt", "--play"},
                                    playingEnvironment());
    std::this_thread::sleep_for(300ms);
    const std::vector<float> recording = server.stopRecording();

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<double> sequence = readSequenceValues(folder / "line.yt");
    const std::vector<float> handedOut = loopSamples(sequence, 0, sequence.size() - 1);
    const RecordingMatch match = matchRecording(recording, handedOut);
    EXPECT_TRUE(match.lastIncluded) << match.describe(handedOut.size());
    EXPECT_TRUE(match.silenceAfter);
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
    std::thread killer([&] {
        std::this_thread::sleep_for(1s);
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
        EXPECT_EQ(run.err, "yammle: " + c.command +
                               ": no audio output device found (Invalid device): check that a "
                               "sound server (PulseAudio or PipeWire) is running and has a "
                               "default output device\n");
    }
}

} // namespace

} // namespace yammle
