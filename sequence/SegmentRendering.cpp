// Rendering drawn segments in the order that is fastest: voices side by side, filters in pairs.
#include "sequence/SegmentRendering.h"

#include "synth/Filter.h"
#include "synth/VoiceRendering.h"

#include <algorithm>
#include <optional>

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

} // namespace

void renderSegments(std::vector<SegmentJob>& jobs, WaveTables& tables) {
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

} // namespace yammle
