// The starting folder of the Open and Save dialogs.
#pragma once

#include <string>
#include <string_view>

namespace yammle {

// The folder part of programPath, up to and including its last '/'. When that folder is the
// temporary directory (or the program's path is unknown) the working directory is used
// instead. tempDirectory and workingDirectory may lack the trailing '/'; the result has it.
[[nodiscard]] std::string chooseDefaultDirectory(std::string_view programPath,
                                                 std::string_view tempDirectory,
                                                 std::string_view workingDirectory);

} // namespace yammle
