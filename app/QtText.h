// Conversions between the core's UTF-8 texts and Qt's strings.
#pragma once

#include <string_view>

#include <QString>

namespace yammle {

[[nodiscard]] inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace yammle
