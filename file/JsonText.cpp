// JSON text laid out for reading: the outer levels one member per line, deeper ones on one line.
#include "file/JsonText.h"

#include <algorithm>

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the value on one line, and the replace handler writes U+FFFD for bad UTF-8 where
// the default handler would throw.
std::string scalarText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The bytes after the first of a UTF-8 character have 10 as their top bits: in C3 A9 only A9 gives
// 0x80 under the mask.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

} // namespace

std::string textExcerpt(std::string_view text) {
    if (text.size() <= EXCERPT_MAX_BYTES) {
        return std::string(text);
    }
    size_t end = EXCERPT_MAX_BYTES;
    // The text is longer than end here, so text[end] can be read. When a two-byte character fills
    // bytes 39 and 40, end steps back to 39 and the character is dropped whole.
    while (end > 0 && continuesCharacter(text[end])) {
        --end;
    }
    return std::string(text.substr(0, end)) + "...";
}

std::string jsonExcerpt(const Json& value) {
    return textExcerpt(scalarText(value));
}

std::string oneLineText(std::string_view text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x20U || code == 0x7FU;
    });
    return plain ? std::string(text) : scalarText(Json(std::string(text)));
}

std::string jsonText(const Json& value, int expandedLevels, int indentSpaces) {
    // Empty objects and arrays end here as {} or [], so the loop below has at least one member to
    // write.
    if (!value.is_structured() || value.empty()) {
        return scalarText(value);
    }
    const bool expanded = expandedLevels > 0;
    // A line break and the indent of a member, or of the closing bracket; nothing on one line.
    const auto lineStart = [expanded](int spaces) {
        std::string text;
        if (expanded) {
            // One character more than the indent, the first of which becomes the line break.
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
        // The count may go below zero, which still means one line.
        text += jsonText(member, expandedLevels - 1, indentSpaces + 2);
    }
    return text + closing + (value.is_object() ? "}" : "]");
}

} // namespace yammle
