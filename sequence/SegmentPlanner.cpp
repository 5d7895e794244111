// The segment planner: cuts the sequence into segments by brute force and assembles it.
#include "sequence/SegmentPlanner.h"

#include "core/Prefault.h"
#include "sequence/BoundarySearch.h"
#include "sequence/SegmentRendering.h"

#include <algorithm>
#include <cstddef>

namespace yammle {

namespace {

// Draws segment k of length n = boundaries[k + 1] - boundaries[k] for k in order and gives each
// its place, laid end to end: each contributes its n + 1 samples, so segment k begins at
// boundaries[k] + k, and whatever runs past totalSamples (the final segments' last samples) is
// dropped. The trailing element of the buffer is left as it is.
//
// Every segment is drawn first, in order, as the draws must be; rendering draws nothing, so the
// segments can then be rendered in the order that is fastest, straight into the sequence. The
// one segment that crosses the end is rendered in the crossing buffer and its played part copied;
// segments wholly past the end are drawn but not rendered.
DrawnSequence drawSegments(const std::vector<int32_t>& boundaries, ProgramState& state,
                           RandomSource& random, CrossingBuffer& crossing) {
    const int64_t totalSamples = state.appState.totalSamples;
    const size_t segmentCount = boundaries.size() - 1;
    // Room for the longest segment at once, so that the crossing buffer grows no more than once.
    int32_t longest = 0;
    for (size_t k = 0; k < segmentCount; ++k) {
        longest = std::max(longest, boundaries[k + 1] - boundaries[k]);
    }
    crossing.reserve(static_cast<size_t>(longest) + 1);
    DrawnSequence drawn;
    drawn.segments.reserve(segmentCount);
    drawn.draws.reserve(segmentCount);
    int64_t firstSample = 0;
    for (size_t k = 0; k < segmentCount; ++k) {
        const int32_t length = boundaries[k + 1] - boundaries[k];
        DrawnSegment& segment =
            drawn.draws.emplace_back(drawSegment(length, state.settings, random));
        const auto size = static_cast<int64_t>(length) + 1;
        const int64_t played = std::clamp<int64_t>(totalSamples - firstSample, 0, size);
        drawn.segments.push_back(
            {static_cast<int32_t>(firstSample), static_cast<int32_t>(played), segment.report()});
        const std::span<double> inSequence =
            std::span<double>(state.sequenceBuffer)
                .subspan(static_cast<size_t>(firstSample), static_cast<size_t>(played));
        if (played == size) {
            drawn.jobs.push_back({inSequence, &segment});
        } else if (played > 0) {
            crossing.resize(static_cast<size_t>(size));
            prefaultForWriting(crossing.data(), crossing.size() * sizeof(double));
            drawn.jobs.push_back({std::span<double>(crossing), &segment});
            drawn.crossing = std::span<const double>(crossing).first(inSequence.size());
            drawn.crossingInSequence = inSequence;
        }
        firstSample += size;
    }
    return drawn;
}

} // namespace

std::vector<PlannedSegment> planSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback) {
    SegmentScratch scratch;
    return planSequence(state, random, feedback, scratch);
}

std::vector<PlannedSegment> planSequence(ProgramState& state, RandomSource& random,
                                         PlannerFeedback& feedback, SegmentScratch& scratch) {
    DrawnSequence drawn = drawSequence(state, random, feedback, scratch.segment.samples);
    renderDrawnSequences(std::span<DrawnSequence>(&drawn, 1), scratch.segment.tables);
    return std::move(drawn.segments);
}

DrawnSequence drawSequence(ProgramState& state, RandomSource& random, PlannerFeedback& feedback,
                           CrossingBuffer& crossing) {
    const BoundarySearchResult search =
        searchBoundaries(state.settings, state.appState, state.sequenceBuffer, random, feedback);
    return drawSegments(search.boundaries, state, random, crossing);
}

void renderDrawnSequences(std::span<DrawnSequence> sequences, WaveTables& tables) {
    std::vector<SegmentJob> jobs;
    for (const DrawnSequence& sequence : sequences) {
        jobs.insert(jobs.end(), sequence.jobs.begin(), sequence.jobs.end());
    }
    renderSegments(jobs, tables);
    for (const DrawnSequence& sequence : sequences) {
        std::copy(sequence.crossing.begin(), sequence.crossing.end(),
                  sequence.crossingInSequence.begin());
    }
}

void carryTrailingElement(const SequenceBuffer& previous, SequenceBuffer& sequence) {
    const size_t trailing = sequence.size() - 1;
    sequence[trailing] = trailing < previous.size() ? previous[trailing] : 0.0;
}

} // namespace yammle
