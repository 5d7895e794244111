// The segment planner: cuts the sequence into segments by brute force and assembles it.
#include "sequence/SegmentPlanner.h"

#include "sequence/BoundarySearch.h"
#include "synth/Filter.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/VoiceRendering.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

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

// Renders the jobs a group at a time, the voices of a group side by side in lanes where that is
// faster, and finishes each group's segments while they are fresh in the cache. Segments of like
// length go together, so that few lanes wait for the longest.
void renderJobs(std::vector<SegmentJob>& jobs, WaveTables& tables) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const SegmentJob& x, const SegmentJob& y) {
        return x.samples.size() > y.samples.size();
    });
    const size_t lanes = voiceLanes();
    FilterPairing pairing;
    for (size_t start = 0; start < jobs.size(); start += lanes) {
        const std::span<const SegmentJob> group =
            std::span<const SegmentJob>(jobs).subspan(start, std::min(lanes, jobs.size() - start));
        size_t total = 0;
        for (const SegmentJob& job : group) {
            total += job.samples.size();
        }
        renderUpToFilter(group, tables, fastestGroupSize(total, group.front().samples.size()));
        for (const SegmentJob& job : group) {
            pairing.finish(job.samples, *job.drawn);
        }
    }
    pairing.finishWaiting();
}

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
    renderJobs(jobs, scratch.segment.tables);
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
