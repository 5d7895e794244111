// The timings document of a render: where each segment of each sequence lies and what it is.
#include "cli/TimingsJson.h"

#include "core/Constants.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace yammle {

namespace {

// The shortest text that reads back as the same double.
std::string jsonNumber(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : "null";
}

std::string settingsObject(const GeneratorSettings& settings) {
    const std::array<std::pair<const char*, int32_t>, 13> fields = {{
        {"durationMs", settings.durationMs},
        {"freqFromHz", settings.freqFromHz},
        {"freqToHz", settings.freqToHz},
        {"segmentCountSetting", settings.segmentCountSetting},
        {"minSegmentPercent", settings.minSegmentPercent},
        {"envelopeWidth", settings.envelopeWidth},
        {"distortOn", settings.distortOn},
        {"filterOn", settings.filterOn},
        {"metallicOn", settings.metallicOn},
        {"chorusOn", settings.chorusOn},
        {"wobbleOn", settings.wobbleOn},
        {"chorusAmount", settings.chorusAmount},
        {"wobbleRate", settings.wobbleRate},
    }};
    std::string text = "{";
    for (const auto& [name, value] : fields) {
        text +=
            (text.size() > 1 ? ", \"" : "\"") + std::string(name) + "\": " + std::to_string(value);
    }
    return text + "}";
}

std::string effectsArray(const AppliedEffects& effects) {
    const std::array<std::pair<const char*, bool>, 5> names = {{
        {"distort", effects.distort},
        {"filter", effects.filter},
        {"metallic", effects.metallic},
        {"chorus", effects.chorus},
        {"wobble", effects.wobble},
    }};
    std::string text = "[";
    for (const auto& [name, applied] : names) {
        if (applied) {
            text += (text.size() > 1 ? ", \"" : "\"") + std::string(name) + "\"";
        }
    }
    return text + "]";
}

std::string segmentObject(const PlannedSegment& segment) {
    return "{\"firstSample\": " + std::to_string(segment.firstSample) +
           ", \"playedLength\": " + std::to_string(segment.playedLength) +
           ", \"noteHz\": " + jsonNumber(segment.report.noteHz) +
           ", \"presetNumber\": " + std::to_string(segment.report.presetNumber) +
           ", \"effects\": " + effectsArray(segment.report.effects) + "}";
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped.data();
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string timingsOpening() {
    return "{\n  \"sequenceSampleRateHz\": " + std::to_string(SAMPLE_RATE_HZ) +
           ",\n  \"sequences\": [";
}

std::string timingsEntry(const TimingsEntry& entry, bool first) {
    std::string text = first ? "\n" : ",\n";
    text += "    {\n      \"index\": " + std::to_string(entry.index) +
            ",\n      \"file\": " + jsonString(entry.fileName) +
            ",\n      \"fileSampleRateHz\": " + std::to_string(entry.fileSampleRateHz) +
            ",\n      \"seed\": " + std::to_string(entry.seed) +
            ",\n      \"settings\": " + settingsObject(entry.settings) +
            ",\n      \"durationMs\": " + std::to_string(entry.durationMs) +
            ",\n      \"totalSamples\": " + std::to_string(entry.totalSamples) +
            ",\n      \"segments\": [";
    for (size_t i = 0; i < entry.segments.size(); ++i) {
        text += (i == 0 ? "\n        " : ",\n        ") + segmentObject(entry.segments[i]);
    }
    return text + "\n      ]\n    }";
}

std::string timingsClosing() {
    return "\n  ]\n}\n";
}

} // namespace yammle
