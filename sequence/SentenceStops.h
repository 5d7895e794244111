// Full stops and commas that end no sentence and make no pause: decimal points and the stops of
// abbreviations.
#pragma once

#include <cstddef>
#include <string_view>

namespace yammle {

// Whether text[at] is a '.' or ',' between two digits ("3.50", "10,5").
[[nodiscard]] bool isDecimalSeparator(std::u32string_view text, size_t at);

// Whether text[at] is a full stop of a known abbreviation in English, German, French or Spanish
// ("Mr.", "e.g.", "z.B.", "Mme.", "Sra."), also with a capital first letter.
[[nodiscard]] bool isAbbreviationStop(std::u32string_view text, size_t at);

} // namespace yammle
