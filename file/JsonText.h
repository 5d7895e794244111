// JSON text laid out for reading: the outer levels one member per line, deeper ones on one line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace yammle {

// The document with its first expandedLevels levels of objects and arrays written one member
// per line (indented by two spaces a level, the first line at indentSpaces) and everything
// deeper on one line, as in {"a": 1, "b": [2, 3]}. Text that is not UTF-8 is written with
// U+FFFD in place of its stray bytes.
[[nodiscard]] std::string jsonText(const nlohmann::ordered_json& value, int expandedLevels,
                                   int indentSpaces = 0);

} // namespace yammle
