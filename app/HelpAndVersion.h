// --help and --version of the window program, answered on standard output without a display.
#pragma once

#include <optional>
#include <ostream>

namespace yammle {

// When an argument is -h, --help or --version, prints the answer to out and gives the exit
// code; otherwise nothing, and the window opens as it would without them.
[[nodiscard]] std::optional<int> answerHelpOrVersion(int argc, const char* const* argv,
                                                     std::ostream& out);

} // namespace yammle
