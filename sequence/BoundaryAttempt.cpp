// One attempt of the boundary search: draw segment boundaries, put them in order, test the gaps.
#include "sequence/BoundaryAttempt.h"

#include <algorithm>

namespace yammle {

void BoundaryAttempt::setTotalSamples(int32_t samples) {
    totalSamples = samples;
    for (int32_t r = 0; r < DRAW_VALUES; ++r) {
        positionForDraw[r] = rangeFromDraw(r, 0, totalSamples);
    }
}

bool BoundaryAttempt::run(RandomSource& random, int32_t segmentCount, int32_t minSegmentSamples) {
    drawCount.fill(0);
    for (int32_t left = segmentCount - 1; left > 0;) {
        const std::span<int32_t> batch(draws.data(), std::min<size_t>(left, DRAWS_PER_CALL));
        random.drawMany(batch);
        for (const int32_t r : batch) {
            ++drawCount[r];
        }
        left -= static_cast<int32_t>(batch.size());
    }

    // Walk the boundaries in rising order: each r stands for drawCount[r] equal positions.
    int32_t previous = 0;
    for (int32_t r = 0; r < DRAW_VALUES; ++r) {
        const int32_t count = drawCount[r];
        if (count == 0) {
            continue;
        }
        if (positionForDraw[r] - previous < minSegmentSamples) {
            return false;
        }
        if (count > 1 && minSegmentSamples > 0) {
            return false;
        }
        previous = positionForDraw[r];
    }
    return totalSamples - previous >= minSegmentSamples;
}

void BoundaryAttempt::sortedBoundaries(std::span<int32_t> boundaries) const {
    auto next = boundaries.begin();
    *next++ = 0;
    for (int32_t r = 0; r < DRAW_VALUES; ++r) {
        next = std::fill_n(next, drawCount[r], positionForDraw[r]);
    }
    *next = totalSamples;
}

} // namespace yammle
