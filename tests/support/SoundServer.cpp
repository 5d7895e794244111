// A private PulseAudio server with a float32 null sink, and a recorder of that sink's output.
#include "SoundServer.h"

#include "WaitFor.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace yammle {

namespace {

using namespace std::chrono_literals;

bool serverAnswers() {
    return std::system("pactl info >/dev/null 2>&1") == 0;
}

} // namespace

SoundServer::SoundServer(const std::filesystem::path& folder, SinkRewinds rewinds)
    : folder(folder), rewinds(rewinds) {
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder / "home");
    setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    unsetenv("PULSE_SERVER");
    unsetenv("PULSE_SINK");
}

SoundServer::~SoundServer() {
    recorder.stop(SIGINT);
    server.stop();
}

bool SoundServer::start() {
    // As root the server warns that it is meant for a user session, then runs all the same.
    // It stays in the foreground so that it can be stopped by its own process id. Its memfd
    // transport is off: with a recorder and players connecting one after another, PulseAudio 16
    // now and then aborts on a memfd block it failed to register ("Cannot send block reference
    // with non-registered memfd ID"), and every later press then finds no device. Clients and
    // server share plain shared memory instead; the samples are the same.
    std::string sink = "--load=module-null-sink sink_name=capture format=float32le rate=44100 "
                       "channels=1";
    if (rewinds == SinkRewinds::Forbidden) {
        sink += " norewinds=1";
    }
    const bool started = server.start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                       "--enable-memfd=no", "--log-target=stderr",
                                       "--load=module-native-protocol-unix", sink},
                                      folder / "server.out", folder / "server.log");
    return started && waitFor(serverAnswers, 10000ms) &&
           std::system("pactl set-default-sink capture >/dev/null 2>&1") == 0;
}

std::string SoundServer::startLog() const {
    std::ifstream log(folder / "server.log");
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
}

void SoundServer::kill() {
    server.stop(SIGKILL);
}

bool SoundServer::waitForPlayingStream() const {
    return waitFor(
        [] { return std::system("pactl list short sink-inputs 2>/dev/null | grep -q .") == 0; },
        10000ms);
}

bool SoundServer::startRecording(const std::filesystem::path& path, Recorder mode) {
    recordingPath = path;
    // A short record latency makes the recorder deliver at once instead of in large chunks.
    if (!recorder.start({"parec", "--device=capture.monitor", "--format=float32le", "--channels=1",
                         "--rate=44100", "--latency-msec=10"},
                        path, folder / "recorder.log")) {
        return false;
    }
    if (mode == Recorder::Cold) {
        // Connected to the sink's monitor, but not yet delivering.
        return waitFor(
            [] {
                return std::system("pactl list short source-outputs 2>/dev/null | grep -q .") == 0;
            },
            5000ms);
    }
    // The recorder takes a moment to connect; a playback started before would lose its start.
    return waitFor(
        [&] {
            std::error_code error;
            return std::filesystem::file_size(path, error) > 0;
        },
        5000ms);
}

size_t SoundServer::recordedSamples() const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(recordingPath, error);
    return error ? 0 : bytes / sizeof(float);
}

std::vector<float> SoundServer::stopRecording() {
    recorder.stop(SIGINT);
    std::ifstream file(recordingPath, std::ios::binary);
    std::vector<float> samples(std::filesystem::file_size(recordingPath) / sizeof(float));
    file.read(reinterpret_cast<char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

} // namespace yammle
