// `yammle play`: one playback of a file, or of a freshly rendered sequence.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

namespace yammle {

[[nodiscard]] ExitCode runPlay(const PlayRequest& request, Console& console);

} // namespace yammle
