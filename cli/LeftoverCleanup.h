// Before a run writes: the temporary files that killed runs left where it writes are removed.
#pragma once

#include "cli/Console.h"

#include <filesystem>
#include <vector>

namespace yammle {

// Removes the temporary files that runs which were killed left in the folders the outputs go
// to (see removeLeftoverTemporaryFiles) and says how many in one note; those that cannot be
// removed are listed with the command that removes them. Outputs that are not regular files
// (standard output, devices, pipes) have no folder to clean.
void removeLeftoversOrReport(const std::vector<std::filesystem::path>& outputs, Console& console);

} // namespace yammle
