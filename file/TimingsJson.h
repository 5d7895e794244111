// The timings document of a render: where each segment of each sequence lies and what it is.
#pragma once

#include "core/Constants.h"
#include "core/GeneratorSettings.h"
#include "sequence/SegmentPlanner.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace yammle {

// One rendered sequence as the timings document lists it.
struct TimingsEntry {
    int32_t index = 1; // 1-based place in the batch
    uint32_t seed = 0;
    GeneratorSettings settings; // as in force when this sequence's planning began
    int32_t durationMs = 0;     // as finally planned
    int32_t totalSamples = 0;   // as finally planned
    std::string fileName;
    int32_t fileSampleRateHz = SAMPLE_RATE_HZ;
    std::span<const PlannedSegment> segments;
};

// The document is written in three pieces so that a batch streams it entry by entry:
// timingsOpening(), then timingsEntry() per sequence, then timingsClosing().
// The names of the effects that ran on a segment, in the chain's order.
[[nodiscard]] nlohmann::ordered_json effectsArray(const AppliedEffects& effects);

[[nodiscard]] std::string timingsOpening();
[[nodiscard]] std::string timingsEntry(const TimingsEntry& entry, bool first);
[[nodiscard]] std::string timingsClosing();

} // namespace yammle
