// The timeline of spoken lines: when each character is revealed, where each syllable and
// pause lies, for a typewriter and for lip sync.
#include "file/LineTimeline.h"

#include "core/Constants.h"
#include "core/SequenceLength.h"
#include "file/SettingsJson.h"
#include "file/TimingsJson.h"
#include "sequence/LineReveal.h"
#include "sequence/LineText.h"

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

const char* pauseKind(LineUnit::Kind kind) {
    switch (kind) {
    case LineUnit::Kind::WordGap:
        return "wordGap";
    case LineUnit::Kind::Pause:
        return "pause";
    case LineUnit::Kind::LongPause:
        return "longPause";
    case LineUnit::Kind::Syllable:
        break;
    }
    return "syllable";
}

double seconds(int32_t sample) {
    return sample / SAMPLE_RATE;
}

} // namespace

Json lineTimeline(const SpokenLineEntry& entry) {
    const std::vector<SpokenUnit>& units = *entry.units;
    Json characters = Json::array();
    const std::vector<int32_t> reveal = revealSamples(units, entry.text.size());
    for (size_t k = 0; k < entry.text.size(); ++k) {
        characters.push_back({{"index", k},
                              {"text", encodeUtf8(entry.text.substr(k, 1))},
                              {"seconds", seconds(reveal[k])},
                              {"sample", reveal[k]}});
    }
    Json syllables = Json::array();
    Json pauses = Json::array();
    for (const SpokenUnit& spoken : units) {
        const LineUnit& unit = spoken.unit;
        Json place = {
            {"text", encodeUtf8(entry.text.substr(unit.firstChar, unit.endChar - unit.firstChar))},
            {"firstChar", unit.firstChar},
            {"endChar", unit.endChar},
            {"firstSample", spoken.firstSample},
            {"length", spoken.length},
        };
        if (unit.kind == LineUnit::Kind::Syllable) {
            place["noteHz"] = spoken.report.noteHz;
            place["presetNumber"] = spoken.report.presetNumber;
            place["effects"] = effectsArray(spoken.report.effects);
            syllables.push_back(place);
        } else {
            place["kind"] = pauseKind(unit.kind);
            pauses.push_back(place);
        }
    }
    return {
        {"index", entry.index},
        {"file", entry.fileName},
        {"fileSampleRateHz", entry.fileSampleRateHz},
        {"seed", entry.seed},
        {"text", encodeUtf8(entry.text)},
        {"settings", settingsToJson(entry.settings)},
        {"syllablesPerSecond", entry.line.syllablesPerSecond},
        {"durationMs", durationForSamples(entry.totalSamples)},
        {"totalSamples", entry.totalSamples},
        {"characters", characters},
        {"syllables", syllables},
        {"pauses", pauses},
    };
}

std::string timelineDocument(const std::vector<Json>& lines) {
    const Json document = {{"sequenceSampleRateHz", SAMPLE_RATE_HZ}, {"lines", lines}};
    return document.dump(2) + "\n";
}

} // namespace yammle
