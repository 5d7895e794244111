// When each character of a spoken line appears, for a typewriter.
#pragma once

#include "sequence/SpokenLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace yammle {

// A character as a reader sees it: a grapheme cluster, code points [firstChar, endChar).
struct RevealedCharacter {
    size_t firstChar = 0;
    size_t endChar = 0;
    int32_t sample = 0;
};

// The sample at which each character of the text is revealed, all its code points at once: a
// unit's code points are spread evenly over its samples and a character appears with its first
// code point, so the reveal never goes back.
[[nodiscard]] std::vector<RevealedCharacter> revealCharacters(const std::vector<SpokenUnit>& units,
                                                              std::u32string_view text);

} // namespace yammle
