// The segment planner: cuts the sequence into segments by brute force and assembles it.
#include "sequence/SegmentPlanner.h"

#include "sequence/BoundarySearch.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <cstddef>

namespace yammle {

namespace {

// Synthesises segment k of length n = boundaries[k + 1] - boundaries[k] for k in order and lays
// the segments end to end: each contributes its n + 1 samples, so segment k begins at
// boundaries[k] + k, and whatever runs past totalSamples (the final segment's last N samples)
// is dropped. The trailing element of the buffer is left as it is.
std::vector<PlannedSegment> assembleSequence(const std::vector<int32_t>& boundaries,
                                             ProgramState& state, RandomSource& random,
                                             SegmentScratch& scratch) {
    const int64_t totalSamples = state.appState.totalSamples;
    // Room for the longest segment at once, so that the segment buffer grows no more than once.
    int32_t longest = 0;
    for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
        longest = std::max(longest, boundaries[k + 1] - boundaries[k]);
    }
    scratch.segment.samples.reserve(static_cast<size_t>(longest) + 1);
    std::vector<PlannedSegment> segments;
    segments.reserve(boundaries.size() - 1);
    int64_t firstSample = 0;
    for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
        const int32_t length = boundaries[k + 1] - boundaries[k];
        PlannedSegment planned;
        planned.report =
            synthesizeSegment(length, state.settings, scratch.formants, scratch.segment, random);
        const std::span<const double> samples = scratch.segment.segment();
        const int64_t played = std::clamp<int64_t>(totalSamples - firstSample, 0,
                                                   static_cast<int64_t>(samples.size()));
        std::copy_n(samples.begin(), played, state.sequenceBuffer.begin() + firstSample);
        planned.firstSample = static_cast<int32_t>(firstSample);
        planned.playedLength = static_cast<int32_t>(played);
        segments.push_back(planned);
        firstSample += static_cast<int64_t>(samples.size());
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
