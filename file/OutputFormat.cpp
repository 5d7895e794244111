// Output file kinds chosen by a file name's extension, and the sample formats and rates.
#include "file/OutputFormat.h"

#include <algorithm>
#include <cctype>

namespace yammle {

// Just the part from the last dot on counts: "take.one.WAV" gives ".wav", and a name such as
// ".wav" gives "" because its leading dot starts the stem.
std::string lowerCaseExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::optional<OutputKind> outputKindForPath(const std::filesystem::path& path) {
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".yt") {
        return OutputKind::Sequence;
    }
    if (extension == ".wav") {
        return OutputKind::Wav;
    }
    if (extension == ".flac") {
        return OutputKind::Flac;
    }
    if (extension == ".ogg") {
        return OutputKind::Ogg;
    }
    return std::nullopt;
}

std::filesystem::path batchFileName(const std::filesystem::path& path, int32_t index,
                                    int32_t count) {
    if (count <= 1) {
        return path;
    }
    const size_t width = std::to_string(count).size();
    std::string number = std::to_string(index);
    // For index 7 of 50 the width is 2, so one zero goes in front: "07". The min keeps the
    // unsigned subtraction from wrapping when the index has more digits than the count.
    number.insert(0, width - std::min(width, number.size()), '0');
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + "-" + number + path.extension().string());
    return numbered;
}

// The id goes in as it stands, so it must already be a single file-name part, which readScript
// checks through badId.
std::filesystem::path idFileName(const std::filesystem::path& path, std::string_view id) {
    std::filesystem::path named = path;
    named.replace_filename(path.stem().string() + "-" + std::string(id) +
                           path.extension().string());
    return named;
}

} // namespace yammle
