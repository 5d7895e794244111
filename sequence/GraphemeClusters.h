// Where the characters a reader sees start: extended grapheme clusters after Unicode's text
// segmentation rules, for the scripts and emoji that game text holds.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace yammle {

// The code point index where each cluster of text starts, in order, then text.size(). Kept
// together: CR LF, a character and its combining marks, variation selectors and skin tones,
// emoji joined by zero width joiners, pairs of regional indicators (flags) and Hangul jamo of one
// syllable.
[[nodiscard]] std::vector<size_t> graphemeClusterBounds(std::u32string_view text);

} // namespace yammle
