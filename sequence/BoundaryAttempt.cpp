// One attempt of the boundary search: draw segment boundaries, put them in order, test the gaps.
#include "sequence/BoundaryAttempt.h"

#include "sequence/DrawnSet.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace yammle {

void BoundaryAttempt::setTotalSamples(int32_t samples) {
    totalSamples = samples;
    for (int32_t r = 0; r < DRAW_VALUES; ++r) {
        positionForDraw[r] = rangeFromDraw(r, 0, totalSamples);
    }
}

bool BoundaryAttempt::run(RandomSource& random, int32_t segmentCount, int32_t minSegmentSamples) {
    // The draws are read where the source holds them: copied first, they would be loaded back
    // while the copy's stores are still under way, which stalls wide loads.
    const std::span<const int32_t> drawn =
        random.nextDraws(static_cast<size_t>(std::max(segmentCount - 1, 0)), spare);
    if (!gapsPass(drawn, minSegmentSamples)) {
        return false;
    }
    passedDraws.assign(drawn.begin(), drawn.end());
    return true;
}

bool BoundaryAttempt::gapsPass(std::span<const int32_t> drawn, int32_t minSegmentSamples) const {
    // The drawn r as a set: one smaller than the draws means a repeat.
    const DrawnSet set = collectDraws(drawn);
    if (set.members < drawn.size() && minSegmentSamples > 0) {
        return false;
    }

    // Walk the boundaries in rising order, the members of the set from its lowest.
    int32_t previous = 0;
    const auto membersPass = [&](uint64_t members, int32_t firstDraw) {
        for (; members != 0; members &= members - 1) {
            const int32_t position = positionForDraw[firstDraw + std::countr_zero(members)];
            if (position - previous < minSegmentSamples) {
                return false;
            }
            previous = position;
        }
        return true;
    };
    return membersPass(set.low, 0) && membersPass(set.high, 64) &&
           totalSamples - previous >= minSegmentSamples;
}

void BoundaryAttempt::sortedBoundaries(std::span<int32_t> boundaries) const {
    boundaries.front() = 0;
    const std::span<int32_t> drawn = boundaries.subspan(1, passedDraws.size());
    std::transform(passedDraws.begin(), passedDraws.end(), drawn.begin(),
                   [this](int32_t r) { return positionForDraw[r]; });
    std::sort(drawn.begin(), drawn.end());
    boundaries.back() = totalSamples;
}

} // namespace yammle
