// The planner's attempt loop: boundary draws until one passes, with progress and shortening.
#include "sequence/BoundarySearch.h"

#include "core/Prefault.h"
#include "core/SequenceLength.h"
#include "sequence/BoundaryAttempt.h"
#include "sequence/PlannerArithmetic.h"

#include <cstddef>

namespace yammle {

namespace {

// Resizing keeps the elements that remain; new ones are 0.0. The trailing element (index
// totalSamples) is never written by the planner, so it keeps what it held. A buffer that grows
// takes just the room it needs, its new pages mapped at once: the segments fill all of it.
void resizeSequence(SequenceBuffer& sequenceBuffer, int32_t totalSamples) {
    const size_t size = static_cast<size_t>(totalSamples) + 1;
    reserveMapped(sequenceBuffer, size);
    sequenceBuffer.resize(size, 0.0);
}

} // namespace

BoundarySearchResult searchBoundaries(GeneratorSettings& settings, AppState& appState,
                                      SequenceBuffer& sequenceBuffer, RandomSource& random,
                                      PlannerFeedback& feedback) {
    const int32_t& totalSamples = appState.totalSamples;
    resizeSequence(sequenceBuffer, totalSamples);
    int32_t segmentCount = segmentCountFor(totalSamples, settings.segmentCountSetting);
    int32_t minSegmentSamples =
        minSegmentSamplesFor(totalSamples, segmentCount, settings.minSegmentPercent);
    BoundaryAttempt attempt(totalSamples);

    bool statusCleared = false;
    bool messageShown = false;
    int32_t overLimitCount = 0;
    for (int32_t number = 1;; ++number) {
        if (number <= REPORTED_ATTEMPTS) {
            feedback.showAttempt(number);
            feedback.betweenAttempts();
            if (!statusCleared) {
                feedback.showCriteria(CriteriaStatus::Searching);
                statusCleared = true;
            }
        } else {
            if (!messageShown) {
                feedback.showCriteria(CriteriaStatus::Unmet);
                messageShown = true;
            }
            if (++overLimitCount >= ATTEMPTS_PER_SHORTENING) {
                overLimitCount = 0;
                setLengthFromSamples(settings, appState, shortenedTotalSamples(totalSamples));
                feedback.showDuration(settings.durationMs);
                resizeSequence(sequenceBuffer, totalSamples);
                segmentCount = segmentCountFor(totalSamples, settings.segmentCountSetting);
                minSegmentSamples =
                    minSegmentSamplesFor(totalSamples, segmentCount, settings.minSegmentPercent);
                attempt.setTotalSamples(totalSamples);
            }
        }

        if (attempt.run(random, segmentCount, minSegmentSamples)) {
            BoundarySearchResult result;
            result.boundaries.resize(static_cast<size_t>(segmentCount) + 1);
            attempt.sortedBoundaries(result.boundaries);
            result.attempts = number;
            return result;
        }
    }
}

} // namespace yammle
