// The names of the temporary files that atomic writes create: a fixed pattern that tells which
// process wrote each one, so that a later run can recognise what a killed one left behind.
#include "file/TemporaryFileName.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <unistd.h>

namespace yammle {

namespace {

constexpr std::string_view MARK = ".yammle-";
constexpr size_t UNIQUE_LENGTH = 6; // the X's mkstemp replaces

bool isUniqueCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string temporaryFileTemplate(std::string_view targetName) {
    const std::string suffix =
        std::string(MARK) + std::to_string(::getpid()) + "-" + std::string(UNIQUE_LENGTH, 'X');
    const size_t room = NAME_MAX - 1 - suffix.size(); // the leading dot
    std::string name(1, '.');
    name.append(targetName.substr(0, room));
    return name.append(suffix);
}

std::optional<pid_t> temporaryFileWriter(std::string_view fileName) {
    // "." NAME MARK PID "-" UNIQUE, with NAME not empty and PID a positive decimal number.
    if (fileName.size() < 1 + 1 + MARK.size() + 1 + 1 + UNIQUE_LENGTH || fileName[0] != '.') {
        return std::nullopt;
    }
    const std::string_view unique = fileName.substr(fileName.size() - UNIQUE_LENGTH);
    if (!std::all_of(unique.begin(), unique.end(), isUniqueCharacter) ||
        fileName[fileName.size() - UNIQUE_LENGTH - 1] != '-') {
        return std::nullopt;
    }
    const std::string_view beforeUnique = fileName.substr(0, fileName.size() - UNIQUE_LENGTH - 1);
    const size_t mark = beforeUnique.rfind(MARK);
    if (mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string_view digits = beforeUnique.substr(mark + MARK.size());
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
    if (error != std::errc() || end != digits.data() + digits.size() || digits[0] == '0' ||
        writer <= 0) {
        return std::nullopt;
    }
    return writer;
}

} // namespace yammle
