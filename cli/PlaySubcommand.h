// `yammle play`: one playback of a file, or of a freshly rendered sequence.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/ProgramState.h"

namespace yammle {

[[nodiscard]] ExitCode runPlay(const PlayRequest& request, Console& console);

// One playback of the sequence in state from its play position, for its duration.
[[nodiscard]] ExitCode playState(ProgramState& state, Console& console);

} // namespace yammle
