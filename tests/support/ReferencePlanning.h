// What the core itself gives for a seed and settings: the renderer's output must match it.
#pragma once

#include "core/GeneratorSettings.h"
#include "core/ProgramState.h"
#include "sequence/SegmentPlanner.h"

#include <cstdint>
#include <vector>

namespace yammle {

struct ReferenceRun {
    ProgramState state;                             // after the last planning
    std::vector<std::vector<PlannedSegment>> plans; // the segments of every planning
    std::vector<int32_t> totalSamples;              // of every planning
    std::vector<SequenceBuffer> buffers;            // the SequenceBuffer after every planning
};

// A fresh start with these settings, then `plannings` presses of Play from one random source,
// each from the settings' duration (a shortening holds for its own planning only).
[[nodiscard]] ReferenceRun planInProcess(uint32_t seed, const GeneratorSettings& settings,
                                         int32_t plannings);

// What a batch of count sequences seeded with batchSeed plans: for each, a fresh start and one
// planning with that sequence's own seed (state: the last one's).
[[nodiscard]] ReferenceRun planBatchInProcess(uint32_t batchSeed, const GeneratorSettings& settings,
                                              int32_t count);

} // namespace yammle
