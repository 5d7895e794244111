// `yammle render`: K presses of Play from a fresh start, each sequence written to a file.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

namespace yammle {

[[nodiscard]] ExitCode runRender(const RenderRequest& request, Console& console);

} // namespace yammle
