// A JSON document read with its nesting depth limited and each object's keys unique.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace yammle {

// Deeper documents are refused while they are parsed, before any value of that depth is built,
// so no later walk over the document (a message, a dump, its destruction) can go deep.
inline constexpr int JSON_DEPTH_MAX = 64;

enum class JsonProblem { None, Syntax, TooDeep, NumberOutOfRange, DuplicateKey };

struct JsonReading {
    nlohmann::ordered_json document; // the document, when problem is None
    JsonProblem problem = JsonProblem::None;
    // TooDeep and NumberOutOfRange: the key of the top-level member the problem lies in, empty
    // when it lies outside any; DuplicateKey: the key given twice in one object.
    std::string key;
    // Syntax: the parser's words; NumberOutOfRange: the number as written. Cut short.
    std::string detail;
};

// Parses text; the first problem found is the one told.
[[nodiscard]] JsonReading readJson(std::string_view text);

} // namespace yammle
