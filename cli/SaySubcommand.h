// `yammle say`: babble that follows lines of text, with their timeline and mouth cues.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <cstdint>
#include <string_view>

namespace yammle {

[[nodiscard]] ExitCode runSay(const SayRequest& request, Console& console);

} // namespace yammle
