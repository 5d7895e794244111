// A line's text made ready to speak, or the reason it cannot be spoken.
#include "sequence/LineCheck.h"

#include <algorithm>

namespace yammle {

// Turns raw bytes into speakable units in stages, each fed by the one before: UTF-8 decoding, the
// length limit, tag reading, then the cut into units. Bad UTF-8, too long a text or a bad tag sets
// the problem and returns at once, with no units.
CheckedLine checkLine(std::string_view text, MarkupMode markup, LineCut cut) {
    CheckedLine line;
    DecodedText decoded = decodeUtf8(text);
    if (decoded.invalidByteOffset) {
        line.problem = LineProblem::InvalidUtf8;
        line.invalidByteOffset = *decoded.invalidByteOffset;
        return line;
    }
    // The limit counts the tags as well, since they are still in the text at this point.
    if (decoded.codePoints.size() > LINE_LENGTH_MAX) {
        line.codePoints = std::move(decoded.codePoints);
        line.problem = LineProblem::TooLong;
        return line;
    }
    line.source = std::move(decoded.codePoints);
    MarkedText marked = readMarkup(line.source, markup);
    if (!marked.problem.empty()) {
        line.problem = LineProblem::BadTag;
        line.tagProblem = std::move(marked.problem);
        return line;
    }
    line.codePoints = std::move(marked.visible);
    line.sourceIndex = std::move(marked.sourceIndex);
    line.units = splitLine(line.codePoints, marked.marks, cut);
    const auto is = [](LineUnit::Kind kind) {
        return [kind](const LineUnit& unit) { return unit.kind == kind; };
    };
    line.silent = std::none_of(line.units.begin(), line.units.end(), is(LineUnit::Kind::Syllable));
    // An empty list passes too, so a text of nothing but dropped tags ends here; "{w=1}" adds a
    // Pause unit and does not.
    if (std::all_of(line.units.begin(), line.units.end(), is(LineUnit::Kind::WordGap))) {
        line.problem = LineProblem::NothingToSay;
    }
    return line;
}

} // namespace yammle
