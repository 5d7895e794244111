// Mouth cues written in the two layouts lip-sync importers read: JSON and tab-separated.
#include "file/MouthCueFile.h"

#include "core/Constants.h"
#include "file/OutputFormat.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace yammle {

namespace {

// Seconds with two decimals, as text and as the number that prints that way: exact for the
// cues' starts, which lie on hundredths of a second.
std::string secondsText(int32_t sample) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", sample / SAMPLE_RATE);
    return text.data();
}

// The sound's length in seconds, exactly (the shortest text that reads back as the same number),
// so that the last cue ends where the audio does.
std::string lengthText(int32_t totalSamples) {
    std::array<char, 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), totalSamples / SAMPLE_RATE);
    return {text.data(), result.ptr};
}

} // namespace

bool isMouthCueFileName(const std::filesystem::path& path) {
    const std::string extension = lowerCaseExtension(path);
    return extension == ".json" || extension == ".tsv";
}

std::string mouthCueDocument(const std::filesystem::path& path, const std::vector<MouthCue>& cues,
                             const std::string& soundFile, int32_t totalSamples) {
    if (lowerCaseExtension(path) == ".tsv") {
        std::string text;
        for (const MouthCue& cue : cues) {
            text += secondsText(cue.firstSample) + "\t" + cue.shape + "\n";
        }
        return text + lengthText(totalSamples) + "\tX\n";
    }
    const auto number = [totalSamples](int32_t sample) {
        return nlohmann::json::parse(sample == totalSamples ? lengthText(sample)
                                                            : secondsText(sample));
    };
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MouthCue& cue : cues) {
        list.push_back({{"start", number(cue.firstSample)},
                        {"end", number(cue.endSample)},
                        {"value", std::string(1, cue.shape)}});
    }
    const nlohmann::ordered_json document = {
        {"metadata", {{"soundFile", soundFile}, {"duration", number(totalSamples)}}},
        {"mouthCues", list}};
    return document.dump(2) + "\n";
}

} // namespace yammle
