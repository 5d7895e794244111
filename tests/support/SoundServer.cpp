// A private PulseAudio server with a float32 null sink, and a recorder of that sink's output.
#include "SoundServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace yammle {

namespace {

using namespace std::chrono_literals;

// Polls condition every 20 ms until it holds or timeout passes.
template <typename Condition> bool waitFor(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool serverAnswers() {
    return std::system("pactl info >/dev/null 2>&1") == 0;
}

} // namespace

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::filesystem::path& outputPath,
                         const std::filesystem::path& errorPath) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const int result = posix_spawnp(&processId, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        processId = -1;
        return false;
    }
    return true;
}

void ChildProcess::stop(int signalNumber) {
    if (processId <= 0) {
        return;
    }
    kill(processId, signalNumber);
    int status = 0;
    const bool ended = waitFor([&] { return waitpid(processId, &status, WNOHANG) != 0; }, 2000ms);
    if (!ended) {
        kill(processId, SIGKILL);
        waitpid(processId, &status, 0);
    }
    processId = -1;
}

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
    // It stays in the foreground so that it can be stopped by its own process id.
    std::string sink = "--load=module-null-sink sink_name=capture format=float32le rate=44100 "
                       "channels=1";
    if (rewinds == SinkRewinds::Forbidden) {
        sink += " norewinds=1";
    }
    const bool started =
        server.start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                      "--log-target=stderr", "--load=module-native-protocol-unix", sink},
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
