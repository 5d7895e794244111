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

// There is no default label, so a compiler that checks enum switches can point out a kind added
// later. lineTimeline() asks only about units that are not syllables.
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

// The division is in floating point, so a sample inside the first second gives a fraction and not
// 0.
double seconds(int32_t sample) {
    return sample / SAMPLE_RATE;
}

} // namespace

// units and sourceIndex are null in a new entry and are dereferenced unchecked, so the caller must
// set both. The texts are views, whose characters must live until this returns.
Json lineTimeline(const SpokenLineEntry& entry) {
    const std::vector<SpokenUnit>& units = *entry.units;
    // Positions are counted in code points and also in UTF-16 units, for readers whose strings use
    // those. A character above U+FFFF takes two units, so the one after it at the start of a text
    // has index 1 but utf16Index 2.
    const std::vector<size_t> utf16 = utf16Offsets(entry.text);
    const std::vector<size_t> sourceUtf16 = utf16Offsets(entry.sourceText);
    const std::vector<size_t>& sourceIndex = *entry.sourceIndex;
    Json characters = Json::array();
    for (const RevealedCharacter& shown : revealCharacters(units, entry.text)) {
        const size_t first = shown.firstChar;
        characters.push_back({{"index", first},
                              {"utf16Index", utf16[first]},
                              {"sourceIndex", sourceIndex[first]},
                              {"sourceUtf16Index", sourceUtf16[sourceIndex[first]]},
                              {"text", encodeUtf8(entry.text.substr(first, shown.endChar - first))},
                              {"seconds", seconds(shown.sample)},
                              {"sample", shown.sample}});
    }
    Json syllables = Json::array();
    Json pauses = Json::array();
    for (const SpokenUnit& spoken : units) {
        const LineUnit& unit = spoken.unit;
        // endChar is one past the last character: 3 to 5 covers two characters. It can equal the
        // text's length, so the UTF-16 table needs an entry for the end as well.
        Json place = {
            {"text", encodeUtf8(entry.text.substr(unit.firstChar, unit.endChar - unit.firstChar))},
            {"firstChar", unit.firstChar},
            {"endChar", unit.endChar},
            {"firstUtf16", utf16[unit.firstChar]},
            {"endUtf16", utf16[unit.endChar]},
            {"firstSample", spoken.firstSample},
            {"length", spoken.length},
        };
        // The note, preset and effects are written for syllables only; other units get a kind
        // instead.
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
    Json line = {{"index", entry.index}};
    if (!entry.id.empty()) {
        line["id"] = entry.id;
    }
    // ordered_json keeps keys in the order they are inserted, so adding these after the optional
    // id keeps index and id at the head of the entry.
    line.update(Json{
        {"file", entry.fileName},
        {"fileSampleRateHz", entry.fileSampleRateHz},
        {"seed", entry.seed},
        {"text", encodeUtf8(entry.text)},
        {"sourceText", encodeUtf8(entry.sourceText)},
        {"settings", settingsToJson(entry.settings)},
        {"syllablesPerSecond", entry.line.syllablesPerSecond},
        {"durationMs", durationForSamples(entry.totalSamples)},
        {"totalSamples", entry.totalSamples},
        {"characters", characters},
        {"syllables", syllables},
        {"pauses", pauses},
    });
    // A line read in blips says at what rate, which its seed needs to make it again.
    if (entry.line.blipsPerSecond > 0.0) {
        line["blipsPerSecond"] = entry.line.blipsPerSecond;
    }
    return line;
}

std::string timelineDocument(const std::vector<Json>& lines) {
    // With no lines, "lines" is still written, as an empty array.
    const Json document = {{"sequenceSampleRateHz", SAMPLE_RATE_HZ}, {"lines", lines}};
    return document.dump(2) + "\n";
}

} // namespace yammle
