// `yammle play` in a build without audio playback: says so and fails.
#include "cli/PlaySubcommand.h"

namespace yammle {

ExitCode runPlay(const PlayRequest& /*request*/, Console& console) {
    console.message("yammle: this build of yammle cannot play sound (built without PortAudio)");
    return ExitCode::Failure;
}

} // namespace yammle
