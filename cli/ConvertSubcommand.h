// `yammle convert`: a sequence file or standard audio file to another kind of file.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

namespace yammle {

[[nodiscard]] ExitCode runConvert(const ConvertRequest& request, Console& console);

} // namespace yammle
