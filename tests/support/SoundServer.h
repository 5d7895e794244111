// A private PulseAudio server with a float32 null sink, and a recorder of that sink's output.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <string>

namespace yammle {

// How the null sink treats a stream that joins it while it runs.
enum class SinkRewinds {
    Allowed,  // the server's default: it may rewind what it mixed ahead to add the stream
    Forbidden // norewinds=1: what was mixed is played as it stands
};

// Starts `pulseaudio` with only a native socket and one null sink "capture" (mono float32 at
// 44100 Hz), in a fresh XDG_RUNTIME_DIR and HOME of this process, so it never meets a user's
// own server. PortAudio's ALSA "default" device then reaches the sink through the ALSA
// PulseAudio plugin.
class SoundServer {
  public:
    explicit SoundServer(const std::filesystem::path& folder,
                         SinkRewinds rewinds = SinkRewinds::Allowed);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // False when the server did not answer within a few seconds; startLog() then says why.
    [[nodiscard]] bool start();
    [[nodiscard]] std::string startLog() const;

    // Ends the server at once, as a crash would.
    void kill();
    // Waits until a stream plays into the sink; false after a few seconds without one.
    [[nodiscard]] bool waitForPlayingStream() const;

    // Records the sink's monitor as raw float32 into path. With Warm, returns once data is
    // arriving (the sink then runs at the recorder's short latency); with Cold, as soon as
    // the recorder is connected, before it delivers anything, so that a playback started
    // at once meets a sink that is only just starting. False when the recorder could not
    // be started.
    enum class Recorder { Warm, Cold };
    [[nodiscard]] bool startRecording(const std::filesystem::path& path, Recorder recorder);
    // Samples recorded so far.
    [[nodiscard]] size_t recordedSamples() const;
    // Stops the recorder and returns what it wrote.
    [[nodiscard]] std::vector<float> stopRecording();

  private:
    std::filesystem::path folder;
    SinkRewinds rewinds;
    std::filesystem::path recordingPath;
    ChildProcess server;
    ChildProcess recorder;
};

} // namespace yammle
