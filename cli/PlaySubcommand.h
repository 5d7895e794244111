// `yammle play`: one playback of a file, or of a freshly rendered sequence.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/ProgramState.h"

#include <string_view>

namespace yammle {

[[nodiscard]] ExitCode runPlay(const PlayRequest& request, Console& console);

// One playback of the sequence in state from its play position, for its duration. command
// ("play", "say --play") names what played in a message about the audio device.
[[nodiscard]] ExitCode playState(ProgramState& state, std::string_view command, Console& console);

} // namespace yammle
