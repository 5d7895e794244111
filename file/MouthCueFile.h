// Mouth cues written in the two layouts lip-sync importers read: JSON and tab-separated.
#pragma once

#include "sequence/MouthCues.h"

#include <filesystem>
#include <string>
#include <vector>

namespace yammle {

// The document for path's extension: ".json" gives {"metadata": {"soundFile", "duration"},
// "mouthCues": [{"start", "end", "value"}]}; ".tsv" a line "start<TAB>shape" per cue and a
// last line "end<TAB>X". Times in seconds with two decimals.
[[nodiscard]] std::string mouthCueDocument(const std::filesystem::path& path,
                                           const std::vector<MouthCue>& cues,
                                           const std::string& soundFile, int32_t totalSamples);

// Whether a mouth cue file name ends in .json or .tsv.
[[nodiscard]] bool isMouthCueFileName(const std::filesystem::path& path);

} // namespace yammle
