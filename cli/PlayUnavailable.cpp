// `yammle play` in a build without audio playback: says so and fails.
#include "cli/PlaySubcommand.h"

namespace yammle {

ExitCode playState(ProgramState& /*state*/, std::string_view /*command*/, Console& console) {
    console.message("yammle: this build of yammle cannot play sound (built without PortAudio)");
    return ExitCode::Failure;
}

ExitCode runPlay(const PlayRequest& /*request*/, Console& console) {
    ProgramState nothing;
    return playState(nothing, "play", console);
}

} // namespace yammle
