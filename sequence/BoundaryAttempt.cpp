// One attempt of the boundary search: draw segment boundaries, put them in order, test the gaps.
#include "sequence/BoundaryAttempt.h"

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
    draws.resize(static_cast<size_t>(std::max(segmentCount - 1, 0)));
    random.drawMany(draws);

    // The drawn r as a set: bit r of low (r < 64) or of high (r >= 64), set without branches,
    // which r would mispredict half of the time. A set smaller than the draws means a repeat.
    uint64_t low = 0;
    uint64_t high = 0;
    for (const int32_t r : draws) {
        const uint64_t bit = uint64_t{1} << (r & 63);
        const uint64_t inHigh = uint64_t{0} - static_cast<uint64_t>(r >> 6); // all ones for r >= 64
        low |= bit & ~inHigh;
        high |= bit & inHigh;
    }
    const auto distinct = static_cast<size_t>(std::popcount(low) + std::popcount(high));
    if (distinct < draws.size() && minSegmentSamples > 0) {
        return false;
    }

    // Walk the boundaries in rising order, the members of the set from its lowest.
    int32_t previous = 0;
    const auto gapsPass = [&](uint64_t members, int32_t firstDraw) {
        for (; members != 0; members &= members - 1) {
            const int32_t position = positionForDraw[firstDraw + std::countr_zero(members)];
            if (position - previous < minSegmentSamples) {
                return false;
            }
            previous = position;
        }
        return true;
    };
    return gapsPass(low, 0) && gapsPass(high, 64) && totalSamples - previous >= minSegmentSamples;
}

void BoundaryAttempt::sortedBoundaries(std::span<int32_t> boundaries) const {
    boundaries.front() = 0;
    const std::span<int32_t> drawn = boundaries.subspan(1, draws.size());
    std::transform(draws.begin(), draws.end(), drawn.begin(),
                   [this](int32_t r) { return positionForDraw[r]; });
    std::sort(drawn.begin(), drawn.end());
    boundaries.back() = totalSamples;
}

} // namespace yammle
