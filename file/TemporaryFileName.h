// The names of the temporary files that atomic writes create: a fixed pattern that tells which
// process wrote each one, so that a later run can recognise what a killed one left behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace yammle {

// The mkstemp template for a temporary file beside targetName, written by this process:
// ".NAME.yammle-PID-XXXXXX". Within the file-name limit: a long NAME gives up its end, never
// the part that makes the pattern.
[[nodiscard]] std::string temporaryFileTemplate(std::string_view targetName);

// The writing process of a file named by temporaryFileTemplate (its X's replaced by letters
// and digits); nothing for any other name.
[[nodiscard]] std::optional<pid_t> temporaryFileWriter(std::string_view fileName);

} // namespace yammle
