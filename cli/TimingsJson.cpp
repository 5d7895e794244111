// The timings document of a render: where each segment of each sequence lies and what it is.
#include "cli/TimingsJson.h"

#include "core/Constants.h"
#include "file/SettingsJson.h"

#include <array>
#include <nlohmann/json.hpp>

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

Json segmentObject(const PlannedSegment& segment) {
    // A number JSON cannot hold (never planned, but possible) is written as null.
    return Json{{"firstSample", segment.firstSample},
                {"playedLength", segment.playedLength},
                {"noteHz", segment.report.noteHz},
                {"presetNumber", segment.report.presetNumber},
                {"effects", effectsArray(segment.report.effects)}};
}

// One segment per line, each sequence's fields on lines of their own, all indented to sit
// inside the "sequences" list.
std::string entryText(const Json& entry) {
    std::string text = "    {";
    const char* separator = "\n";
    for (const auto& [key, value] : entry.items()) {
        text += separator;
        separator = ",\n";
        text += "      " + Json(key).dump() + ": ";
        if (key != "segments") {
            text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
            continue;
        }
        text += "[";
        for (size_t i = 0; i < value.size(); ++i) {
            text += (i == 0 ? "\n        " : ",\n        ") + value[i].dump();
        }
        text += "\n      ]";
    }
    return text + "\n    }";
}

} // namespace

Json effectsArray(const AppliedEffects& effects) {
    const std::array<std::pair<const char*, bool>, 5> names = {{
        {"distort", effects.distort},
        {"filter", effects.filter},
        {"metallic", effects.metallic},
        {"chorus", effects.chorus},
        {"wobble", effects.wobble},
    }};
    Json list = Json::array();
    for (const auto& [name, applied] : names) {
        if (applied) {
            list.push_back(name);
        }
    }
    return list;
}

std::string timingsOpening() {
    return "{\n  \"sequenceSampleRateHz\": " + std::to_string(SAMPLE_RATE_HZ) +
           ",\n  \"sequences\": [";
}

std::string timingsEntry(const TimingsEntry& entry, bool first) {
    Json segments = Json::array();
    for (const PlannedSegment& segment : entry.segments) {
        segments.push_back(segmentObject(segment));
    }
    // A file name that is not UTF-8 is written with U+FFFD in place of its stray bytes.
    const Json document{{"index", entry.index},
                        {"file", entry.fileName},
                        {"fileSampleRateHz", entry.fileSampleRateHz},
                        {"seed", entry.seed},
                        {"settings", settingsToJson(entry.settings)},
                        {"durationMs", entry.durationMs},
                        {"totalSamples", entry.totalSamples},
                        {"segments", std::move(segments)}};
    return (first ? "\n" : ",\n") + entryText(document);
}

std::string timingsClosing() {
    return "\n  ]\n}\n";
}

} // namespace yammle
