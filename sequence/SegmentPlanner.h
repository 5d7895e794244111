// The segment planner: cuts the sequence into segments by brute force and assembles it.
#pragma once

#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "sequence/PlannerFeedback.h"
#include "sequence/SegmentScratch.h"
#include "synth/SegmentReport.h"

#include <cstdint>
#include <vector>

namespace yammle {

// One segment of an assembled sequence, as it sits in the SequenceBuffer.
struct PlannedSegment {
    int32_t firstSample = 0;  // index in the SequenceBuffer of the segment's first sample
    int32_t playedLength = 0; // samples of it in the sequence (the last one is clipped)
    SegmentReport report;
};

// Plans and assembles a new sequence of state.appState.totalSamples samples into
// state.sequenceBuffer, shortening the sequence (and durationMs) when the criteria cannot be
// met. Reports progress through feedback. Returns the segments in order.
std::vector<PlannedSegment> planSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback);

// The same with the caller's segment scratch, which keeps its memory from one planning to the
// next (the renderer's batches).
std::vector<PlannedSegment> planSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback, SegmentScratch& scratch);

} // namespace yammle
