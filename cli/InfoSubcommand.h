// `yammle info`: length and levels of a sequence file.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <ostream>

namespace yammle {

// Prints the report to out; errors go to the console.
[[nodiscard]] ExitCode runInfo(const InfoRequest& request, std::ostream& out, Console& console);

} // namespace yammle
