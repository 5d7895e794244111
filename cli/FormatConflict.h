// Whether an output kind can take the sample format, rate and loudness the options ask for.
#pragma once

#include "file/OutputFormat.h"

#include <string>

namespace yammle {

// Why this kind of output cannot take this format, or "" when it can.
[[nodiscard]] std::string formatConflict(OutputKind kind, const AudioFormat& format);

} // namespace yammle
