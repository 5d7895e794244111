// JSON text laid out for reading: the outer levels one member per line, deeper ones on one line.
#include "file/JsonText.h"

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

std::string scalarText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string jsonText(const Json& value, int expandedLevels, int indentSpaces) {
    if (!value.is_structured() || value.empty()) {
        return scalarText(value);
    }
    const bool expanded = expandedLevels > 0;
    // A line break and the indent of a member, or of the closing bracket; nothing on one line.
    const auto lineStart = [expanded](int spaces) {
        std::string text;
        if (expanded) {
            text.assign(static_cast<size_t>(spaces) + 1, ' ');
            text.front() = '\n';
        }
        return text;
    };
    const std::string opening = lineStart(indentSpaces + 2);
    const std::string separator = "," + (expanded ? opening : std::string(" "));
    const std::string closing = lineStart(indentSpaces);
    std::string text = value.is_object() ? "{" : "[";
    text += opening;
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        text += first ? "" : separator;
        first = false;
        if (value.is_object()) {
            text += scalarText(Json(key)) + ": ";
        }
        text += jsonText(member, expandedLevels - 1, indentSpaces + 2);
    }
    return text + closing + (value.is_object() ? "}" : "]");
}

} // namespace yammle
