// `yammle play`: one playback of a file, or of a freshly rendered sequence.
#include "cli/PlaySubcommand.h"

#include "audio/UnitClipping.h"
#include "cli/FreshStart.h"
#include "cli/ReportedFiles.h"
#include "core/SequenceLength.h"
#include "playback/AudioErrorHandler.h"
#include "playback/Player.h"
#include "sequence/SegmentPlanner.h"

#include <string>

namespace yammle {

namespace {

constexpr std::string_view PLAY_COMMAND = "play";

// PortAudio's words when there is no output device to open: no sound server is running and no
// sound card is found, or the default device is not set.
bool meansNoOutputDevice(std::string_view errorText) {
    return errorText == "Invalid device" || errorText == "Device unavailable";
}

class ConsoleAudioErrors final : public AudioErrorHandler {
  public:
    ConsoleAudioErrors(std::string_view command, Console& console)
        : command(command), console(console) {}
    void reportAudioError(std::string_view errorText) override {
        if (meansNoOutputDevice(errorText)) {
            console.message("yammle: " + command + ": no audio output device found (" +
                            std::string(errorText) +
                            "): check that a sound server (PulseAudio or PipeWire) is running and "
                            "has a default output device");
            return;
        }
        console.message("yammle: " + command + ": audio error: " + std::string(errorText));
    }

  private:
    std::string command;
    Console& console;
};

// The state Open leaves: the file's samples, a duration of the file's length in whole
// milliseconds, Repeat mode, and playback from the first sample. Samples beyond ±1 are limited
// to ±1 on their way to the device, as in a 16-bit file.
[[nodiscard]] ExitCode openForPlaying(const std::filesystem::path& path, ProgramState& state,
                                      Console& console) {
    LoadedSequence sequence;
    if (const ExitCode loaded = loadInputOrReport(path, sequence, console);
        loaded != ExitCode::Success) {
        return loaded;
    }
    const int64_t clipped = clipToUnitRange(
        std::span<double>(sequence.buffer.data(), static_cast<size_t>(sequence.totalSamples)));
    if (clipped > 0) {
        console.message("yammle: warning: " + std::to_string(clipped) + " samples beyond ±1 in " +
                        path.string() + " were clipped on their way to the audio device");
    }
    adoptLoadedSequence(state, sequence.buffer, sequence.totalSamples);
    return ExitCode::Success;
}

} // namespace

ExitCode playState(ProgramState& state, std::string_view command, Console& console) {
    ConsoleAudioErrors errors(command, console);
    Player player(errors);
    return player.play(state.sequenceBuffer, state.appState.playPosition, state.settings.durationMs)
               ? ExitCode::Success
               : ExitCode::Failure;
}

ExitCode runPlay(const PlayRequest& request, Console& console) {
    ProgramState state;
    if (request.inputPath) {
        if (const ExitCode opened = openForPlaying(*request.inputPath, state, console);
            opened != ExitCode::Success) {
            return opened;
        }
        return playState(state, PLAY_COMMAND, console);
    }

    startFresh(state, request.generator.settings);
    MersenneRandomSource random(chooseSeed(request.generator, console));
    ShorteningRecorder feedback;
    (void)planSequence(state, random, feedback);
    const ExitCode played = playState(state, PLAY_COMMAND, console);
    reportShortening(feedback, 0, console);
    return played;
}

} // namespace yammle
