// Rendering drawn segments in the order that is fastest: voices and filters side by side.
#include "sequence/SegmentRendering.h"

#include "synth/Filter.h"
#include "synth/VoiceRendering.h"

#include <algorithm>
#include <array>
#include <vector>

namespace yammle {

namespace {

// Finishes segments rendered up to their Filter. A filter's samples each wait for the one before,
// so filters side by side cost little more than one: a segment with a Filter waits until as many
// as the processor filters at once have gathered, and they are filtered together.
class FilterGroup {
  public:
    explicit FilterGroup(WaveTables& tables) : tables_(tables) {}

    void finish(const SegmentJob& job) {
        if (!job.drawn->chain.filter) {
            finishAfterFilter(job.samples, *job.drawn, tables_);
            return;
        }
        waiting_[waitingCount_++] = job;
        if (waitingCount_ == std::min(filterLanes(), waiting_.size())) {
            finishWaiting();
        }
    }

    // Filters and finishes the segments left waiting.
    void finishWaiting() {
        std::array<FilterJob, MOST_LANES> filters;
        for (size_t k = 0; k < waitingCount_; ++k) {
            filters[k] = {waiting_[k].samples, *waiting_[k].drawn->chain.filter};
        }
        applyFilters(std::span(filters).first(waitingCount_));
        for (size_t k = 0; k < waitingCount_; ++k) {
            finishAfterFilter(waiting_[k].samples, *waiting_[k].drawn, tables_);
        }
        waitingCount_ = 0;
    }

  private:
    WaveTables& tables_;
    std::array<SegmentJob, MOST_LANES> waiting_;
    size_t waitingCount_ = 0;
};

} // namespace

void renderSegments(std::vector<SegmentJob>& jobs, WaveTables& tables) {
    // Sorted in place, so that rendering allocates nothing.
    std::sort(jobs.begin(), jobs.end(), [](const SegmentJob& x, const SegmentJob& y) {
        return x.samples.size() > y.samples.size();
    });
    const size_t lanes = voiceLanes();
    FilterGroup filtering(tables);
    for (size_t start = 0; start < jobs.size();) {
        std::span<const SegmentJob> group =
            std::span<const SegmentJob>(jobs).subspan(start, std::min(lanes, jobs.size() - start));
        size_t total = 0;
        for (const SegmentJob& job : group) {
            total += job.samples.size();
        }
        size_t groupSize = fastestGroupSize(total, group.front().samples.size());
        // A segment much longer than the rest would keep the lanes waiting: it goes alone, and
        // the next group starts after it.
        if (groupSize == 1) {
            group = group.first(1);
        }
        renderUpToFilter(group, tables, groupSize);
        for (const SegmentJob& job : group) {
            filtering.finish(job);
        }
        start += group.size();
    }
    filtering.finishWaiting();
}

void prepareToRender(WaveTables& tables, size_t longestSamples) {
    tables.reserve(std::max(longestSamples, voiceWorkspaceValues(longestSamples)));
}

} // namespace yammle
