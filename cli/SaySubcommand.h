// `yammle say`: babble that follows lines of text, with their timeline and mouth cues.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <cstdint>
#include <string_view>

namespace yammle {

[[nodiscard]] ExitCode runSay(const SayRequest& request, Console& console);

// A line's seed when none is given: the same text with the same voice gives the same seed
// on every machine.
[[nodiscard]] uint32_t lineSeed(std::string_view text, const GeneratorSettings& settings,
                                const LineSettings& line);

} // namespace yammle
