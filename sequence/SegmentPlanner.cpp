// The segment planner: cuts the sequence into segments by brute force and assembles it.
#include "sequence/SegmentPlanner.h"

#include "sequence/BoundarySearch.h"
#include "synth/Filter.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

namespace yammle {

namespace {

// Finishes segments rendered up to their Filter. A filter's samples each wait for the one before,
// so two filters interleaved cost little more than one: a segment with a Filter waits for the
// next one and the two are filtered together.
class FilterPairing {
  public:
    void finish(std::span<double> samples, const DrawnSegment& drawn) {
        if (!drawn.chain.filter) {
            finishAfterFilter(samples, drawn);
        } else if (!waiting_) {
            waiting_ = Waiting{samples, drawn};
        } else {
            applyFilters(waiting_->samples, *waiting_->drawn.chain.filter, samples,
                         *drawn.chain.filter);
            finishAfterFilter(waiting_->samples, waiting_->drawn);
            finishAfterFilter(samples, drawn);
            waiting_.reset();
        }
    }

    // Filters and finishes the segment left waiting, if one is.
    void finishWaiting() {
        if (waiting_) {
            applyFilter(waiting_->samples, *waiting_->drawn.chain.filter);
            finishAfterFilter(waiting_->samples, waiting_->drawn);
            waiting_.reset();
        }
    }

  private:
    struct Waiting {
        std::span<double> samples;
        DrawnSegment drawn;
    };
    std::optional<Waiting> waiting_;
};

// Synthesises segment k of length n = boundaries[k + 1] - boundaries[k] for k in order and lays
// the segments end to end: each contributes its n + 1 samples, so segment k begins at
// boundaries[k] + k, and whatever runs past totalSamples (the final segments' last samples) is
// dropped. The trailing element of the buffer is left as it is.
//
// The segments are drawn in order, as the draws must be, and rendered straight into the
// sequence. The one segment that crosses the end is rendered in the scratch and its played part
// copied; segments wholly past the end are drawn but not rendered.
std::vector<PlannedSegment> assembleSequence(const std::vector<int32_t>& boundaries,
                                             ProgramState& state, RandomSource& random,
                                             SegmentScratch& scratch) {
    const int64_t totalSamples = state.appState.totalSamples;
    // Room for the longest segment at once, so that the scratch grows no more than once.
    int32_t longest = 0;
    for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
        longest = std::max(longest, boundaries[k + 1] - boundaries[k]);
    }
    scratch.segment.samples.reserve(static_cast<size_t>(longest) + 1);
    std::vector<PlannedSegment> segments;
    segments.reserve(boundaries.size() - 1);
    FilterPairing pairing;
    std::optional<PlannedSegment> crossing; // the segment that crosses the end, if one does
    int64_t firstSample = 0;
    for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
        const int32_t length = boundaries[k + 1] - boundaries[k];
        DrawnSegment drawn = drawSegment(length, state.settings, random);
        const auto size = static_cast<int64_t>(length) + 1;
        const int64_t played = std::clamp<int64_t>(totalSamples - firstSample, 0, size);
        const PlannedSegment planned{static_cast<int32_t>(firstSample),
                                     static_cast<int32_t>(played), drawn.report()};
        segments.push_back(planned);
        std::span<double> samples;
        if (played == size) {
            samples = std::span<double>(state.sequenceBuffer)
                          .subspan(static_cast<size_t>(firstSample), static_cast<size_t>(size));
        } else if (played > 0) {
            scratch.segment.samples.resize(static_cast<size_t>(size));
            samples = std::span<double>(scratch.segment.samples);
            crossing = planned;
        }
        firstSample += size;
        if (!samples.empty()) {
            renderUpToFilter(samples, drawn, scratch.segment.tables);
            pairing.finish(samples, drawn);
        }
    }
    pairing.finishWaiting();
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
