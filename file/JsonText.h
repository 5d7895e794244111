// JSON text laid out for reading: the outer levels one member per line, deeper ones on one line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace yammle {

// The document with its first expandedLevels levels of objects and arrays written one member
// per line (indented by two spaces a level, the first line at indentSpaces) and everything
// deeper on one line, as in {"a": 1, "b": [2, 3]}. Text that is not UTF-8 is written with
// U+FFFD in place of its stray bytes.
[[nodiscard]] std::string jsonText(const nlohmann::ordered_json& value, int expandedLevels,
                                   int indentSpaces = 0);

// At most EXCERPT_MAX_BYTES of text, cut at a character boundary with "..." added where it was
// cut, so that a message quoting part of a file stays short.
inline constexpr size_t EXCERPT_MAX_BYTES = 40;
[[nodiscard]] std::string textExcerpt(std::string_view text);

// The value as JSON text on one line (control characters escaped, stray bytes as U+FFFD), cut
// as textExcerpt cuts.
[[nodiscard]] std::string jsonExcerpt(const nlohmann::ordered_json& value);

// The text as it is when it holds no control character; otherwise as a JSON string, quoted
// and escaped, so that a name with a line break still takes one line of a listing or message.
[[nodiscard]] std::string oneLineText(std::string_view text);

} // namespace yammle
