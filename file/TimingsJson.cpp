// The timings document of a render: where each segment of each sequence lies and what it is.
#include "file/TimingsJson.h"

#include "core/Constants.h"
#include "file/JsonText.h"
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
    const Json document{{"index", entry.index},
                        {"file", entry.fileName},
                        {"fileSampleRateHz", entry.fileSampleRateHz},
                        {"seed", entry.seed},
                        {"settings", settingsToJson(entry.settings)},
                        {"durationMs", entry.durationMs},
                        {"totalSamples", entry.totalSamples},
                        {"segments", std::move(segments)}};
    // Inside the "sequences" list: one line per field and per segment.
    return (first ? "\n    " : ",\n    ") + jsonText(document, 2, 4);
}

std::string timingsClosing() {
    return "\n  ]\n}\n";
}

} // namespace yammle
