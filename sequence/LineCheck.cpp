// A line's text made ready to speak, or the reason it cannot be spoken.
#include "sequence/LineCheck.h"

#include <algorithm>

namespace yammle {

CheckedLine checkLine(std::string_view text) {
    CheckedLine line;
    DecodedText decoded = decodeUtf8(text);
    if (decoded.invalidByteOffset) {
        line.problem = LineProblem::InvalidUtf8;
        line.invalidByteOffset = *decoded.invalidByteOffset;
        return line;
    }
    line.codePoints = std::move(decoded.codePoints);
    if (line.codePoints.size() > LINE_LENGTH_MAX) {
        line.problem = LineProblem::TooLong;
        return line;
    }
    line.units = splitLine(line.codePoints);
    if (std::none_of(line.units.begin(), line.units.end(),
                     [](const LineUnit& unit) { return unit.kind == LineUnit::Kind::Syllable; })) {
        line.problem = LineProblem::NothingToSay;
    }
    return line;
}

} // namespace yammle
