// A line's text made ready to speak, or the reason it cannot be spoken.
#pragma once

#include "sequence/LineMarkup.h"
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
    NothingToSay, // nothing but whitespace (and engine markup)
    BadTag,       // tagProblem says which tag and why
};

struct CheckedLine {
    LineProblem problem = LineProblem::None;
    size_t invalidByteOffset = 0;
    std::string tagProblem;
    std::u32string source;     // the text as given, decoded
    std::u32string codePoints; // the visible text: the text without its tags
    // Where each visible code point lies in the text as given, and the text's length.
    std::vector<size_t> sourceIndex;
    std::vector<LineUnit> units;
    bool silent = false; // only pauses ("...", "?", "{w=1}"): spoken as silence
};

// Decodes the UTF-8 text, reads its tags and cuts it into units.
[[nodiscard]] CheckedLine checkLine(std::string_view text, MarkupMode markup = MarkupMode::Tags,
                                    LineCut cut = LineCut::Syllables);

} // namespace yammle
