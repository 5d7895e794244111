// The segment planner: cuts the sequence into segments by brute force and assembles it.
#include "sequence/SegmentPlanner.h"

#include "sequence/BoundarySearch.h"
#include "sequence/SegmentRendering.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace yammle {

namespace {

// Synthesises segment k of length n = boundaries[k + 1] - boundaries[k] for k in order and lays
// the segments end to end: each contributes its n + 1 samples, so segment k begins at
// boundaries[k] + k, and whatever runs past totalSamples (the final segments' last samples) is
// dropped. The trailing element of the buffer is left as it is.
//
// Every segment is drawn first, in order, as the draws must be; rendering draws nothing, so the
// segments are then rendered in the order that is fastest, straight into the sequence. The one
// segment that crosses the end is rendered in the scratch and its played part copied; segments
// wholly past the end are drawn but not rendered.
std::vector<PlannedSegment> assembleSequence(const std::vector<int32_t>& boundaries,
                                             ProgramState& state, RandomSource& random,
                                             SegmentScratch& scratch) {
    const int64_t totalSamples = state.appState.totalSamples;
    const size_t segmentCount = boundaries.size() - 1;
    // Room for the longest segment at once, so that the scratch grows no more than once.
    int32_t longest = 0;
    for (size_t k = 0; k < segmentCount; ++k) {
        longest = std::max(longest, boundaries[k + 1] - boundaries[k]);
    }
    scratch.segment.samples.reserve(static_cast<size_t>(longest) + 1);
    std::vector<PlannedSegment> segments;
    segments.reserve(segmentCount);
    std::vector<DrawnSegment> drawnSegments; // reserved in full: the jobs point into it
    drawnSegments.reserve(segmentCount);
    std::vector<SegmentJob> jobs;
    std::optional<PlannedSegment> crossing; // the segment that crosses the end, if one does
    int64_t firstSample = 0;
    for (size_t k = 0; k < segmentCount; ++k) {
        const int32_t length = boundaries[k + 1] - boundaries[k];
        DrawnSegment& drawn =
            drawnSegments.emplace_back(drawSegment(length, state.settings, random));
        const auto size = static_cast<int64_t>(length) + 1;
        const int64_t played = std::clamp<int64_t>(totalSamples - firstSample, 0, size);
        const PlannedSegment planned{static_cast<int32_t>(firstSample),
                                     static_cast<int32_t>(played), drawn.report()};
        segments.push_back(planned);
        if (played == size) {
            jobs.push_back(
                {std::span<double>(state.sequenceBuffer)
                     .subspan(static_cast<size_t>(firstSample), static_cast<size_t>(size)),
                 &drawn});
        } else if (played > 0) {
            scratch.segment.samples.resize(static_cast<size_t>(size));
            jobs.push_back({std::span<double>(scratch.segment.samples), &drawn});
            crossing = planned;
        }
        firstSample += size;
    }
    renderSegments(jobs, scratch.segment.tables);
    if (crossing) {
        std::copy_n(scratch.segment.samples.begin(), crossing->playedLength,
                    state.sequenceBuffer.begin() + crossing->firstSample);
    }
    return segments;
}

} // namespace

std::vector<PlannedSegment> planSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback) {
    SegmentScratch scratch;
    return planSequence(state, random, feedback, scratch);
}

std::vector<PlannedSegment> planSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback, SegmentScratch& scratch) {
    const BoundarySearchResult search =
        searchBoundaries(state.settings, state.appState, state.sequenceBuffer, random, feedback);
    return assembleSequence(search.boundaries, state, random, scratch);
}

} // namespace yammle
