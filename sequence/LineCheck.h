// A line's text made ready to speak, or the reason it cannot be spoken.
#pragma once

#include "sequence/LineText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

enum class LineProblem {
    None,
    InvalidUtf8,  // invalidByteOffset says where
    TooLong,      // more than LINE_LENGTH_MAX code points
    NothingToSay, // no syllable: empty, only whitespace or punctuation
};

struct CheckedLine {
    LineProblem problem = LineProblem::None;
    size_t invalidByteOffset = 0;
    std::u32string codePoints;
    std::vector<LineUnit> units;
};

// Decodes the UTF-8 text and cuts it into units.
[[nodiscard]] CheckedLine checkLine(std::string_view text);

} // namespace yammle
