// The timeline of spoken lines: when each character is revealed, where each syllable and
// pause lies, for a typewriter and for lip sync.
#pragma once

#include "core/GeneratorSettings.h"
#include "sequence/SpokenLine.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

struct SpokenLineEntry {
    int32_t index = 1; // 1-based place among the lines
    std::string id;    // the script's id of the line; empty for plain lines
    std::string fileName;
    int32_t fileSampleRateHz = 0;
    uint32_t seed = 0;
    std::u32string_view text;       // the visible text: the line without its tags
    std::u32string_view sourceText; // the line as written
    // Where each code point of text lies in sourceText, and sourceText's length.
    const std::vector<size_t>* sourceIndex = nullptr;
    GeneratorSettings settings;
    LineSettings line;
    int32_t totalSamples = 0;
    const std::vector<SpokenUnit>* units = nullptr;
};

// One line's entry of the timeline document.
[[nodiscard]] nlohmann::ordered_json lineTimeline(const SpokenLineEntry& entry);

// The whole document: the sequences' sample rate and the lines in order.
[[nodiscard]] std::string timelineDocument(const std::vector<nlohmann::ordered_json>& lines);

} // namespace yammle
