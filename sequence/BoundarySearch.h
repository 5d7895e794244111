// The planner's attempt loop: boundary draws until one passes, with progress and shortening.
#pragma once

#include "core/AppState.h"
#include "core/GeneratorSettings.h"
#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "sequence/PlannerFeedback.h"

#include <cstdint>
#include <vector>

namespace yammle {

struct BoundarySearchResult {
    // segmentCount + 1 rising positions: 0, the boundaries between segments, totalSamples.
    std::vector<int32_t> boundaries;
    int32_t attempts = 0; // number of the accepted attempt, from 1
};

// Resizes sequenceBuffer to totalSamples + 1 elements and draws boundaries until every segment
// is at least as long as the Min Sgmt Length setting asks. Attempts 1 to 20000 are reported
// through feedback; from attempt 23000 on, every 3000th attempt shortens the sequence by 5 %
// (appState.totalSamples, settings.durationMs and the buffer's size), which always ends the
// search once a single segment remains. Reads segmentCountSetting and minSegmentPercent.
[[nodiscard]] BoundarySearchResult searchBoundaries(GeneratorSettings& settings, AppState& appState,
                                                    SequenceBuffer& sequenceBuffer,
                                                    RandomSource& random,
                                                    PlannerFeedback& feedback);

} // namespace yammle
