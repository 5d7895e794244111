// `yammle play`: one playback of a file, or of a freshly rendered sequence.
#include "cli/PlaySubcommand.h"

#include "cli/FreshStart.h"
#include "cli/ReportedFiles.h"
#include "cli/UnitClipping.h"
#include "core/SequenceLength.h"
#include "playback/AudioErrorHandler.h"
#include "playback/Player.h"
#include "sequence/SegmentPlanner.h"

#include <string>

namespace yammle {

namespace {

class ConsoleAudioErrors final : public AudioErrorHandler {
  public:
    explicit ConsoleAudioErrors(Console& console) : console(console) {}
    void reportAudioError(std::string_view errorText) override {
        console.message("yammle: audio error: " + std::string(errorText));
    }

  private:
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

ExitCode playState(ProgramState& state, Console& console) {
    ConsoleAudioErrors errors(console);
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
        return playState(state, console);
    }

    startFresh(state, request.generator.settings);
    MersenneRandomSource random(chooseSeed(request.generator, console));
    ShorteningRecorder feedback;
    (void)planSequence(state, random, feedback);
    const ExitCode played = playState(state, console);
    reportShortening(feedback, 0, console);
    return played;
}

} // namespace yammle
