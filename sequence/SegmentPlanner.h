// The segment planner: cuts the sequence into segments by brute force and assembles it.
#pragma once

#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "sequence/PlannerFeedback.h"
#include "sequence/SegmentScratch.h"
#include "synth/SegmentReport.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/UninitializedOnResize.h"

#include <cstdint>
#include <span>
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

// Where the one segment that crosses a sequence's end is rendered before its played part is
// laid into the sequence.
using CrossingBuffer = std::vector<double, UninitializedOnResize<double>>;

// A planning whose every draw is made but whose segments are not rendered yet. Rendering draws
// nothing, so several such plannings can be rendered together, their segments side by side.
struct DrawnSequence {
    std::vector<PlannedSegment> segments;
    std::vector<DrawnSegment> draws; // reserved in full: the jobs point into it
    std::vector<SegmentJob> jobs;
    std::span<const double> crossing;     // the crossing segment's played part, once rendered
    std::span<double> crossingInSequence; // and where it goes
};

// Plans like planSequence and makes all of the planning's draws, but renders nothing: the jobs
// render into state.sequenceBuffer and, for the segment that crosses the end, into crossing.
// Neither may be resized before renderDrawnSequences has run.
[[nodiscard]] DrawnSequence drawSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback, CrossingBuffer& crossing);

// Renders the segments of all the drawn sequences together, as fast as they go side by side,
// and lays each crossing segment's played part into its sequence.
void renderDrawnSequences(std::span<DrawnSequence> sequences, WaveTables& tables);

// A planning resizes the one SequenceBuffer of its ProgramState, which keeps the elements that
// remain (new ones are 0.0), and never writes the trailing element. For a sequence planned in a
// buffer of its own, this sets that element to what the buffer of the planning before (previous,
// as it was left) would have given it.
void carryTrailingElement(const SequenceBuffer& previous, SequenceBuffer& sequence);

} // namespace yammle
