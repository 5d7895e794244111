// What PulseAudio's own client loses at the start of a stream: the yardstick for the player's.
#include "support/PacatYardstick.h"

#include "ChildProcess.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace yammle {

std::optional<RecordingMatch> matchPacatPlayback(const std::filesystem::path& folder,
                                                 SinkRewinds rewinds,
                                                 SoundServer::Recorder recorder,
                                                 std::span<const float> samples) {
    SoundServer server(folder, rewinds);
    if (!server.start()) {
        return std::nullopt;
    }
    const std::filesystem::path soundPath = folder / "sound.f32";
    {
        std::ofstream sound(soundPath, std::ios::binary);
        sound.write(reinterpret_cast<const char*>(samples.data()),
                    static_cast<std::streamsize>(samples.size_bytes()));
    }
    if (!server.startRecording(folder / "played.raw", recorder)) {
        return std::nullopt;
    }
    ChildProcess pacat;
    rusage usage{};
    if (!pacat.start({"pacat", "--playback", "--device=capture", "--format=float32le",
                      "--channels=1", "--rate=44100", soundPath.string()},
                     folder / "pacat.out", folder / "pacat.log") ||
        !pacat.finish(usage)) {
        return std::nullopt;
    }
    // pacat returns once the server has played its stream; the recorder gets it shortly after.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> recording = server.stopRecording();
    return matchRecording(recording, samples);
}

} // namespace yammle
