// One attempt of the boundary search: draw segment boundaries, put them in order, test the gaps.
#pragma once

#include "core/RandomSource.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

// A boundary drawn as r lies at RandomRange(0, totalSamples) for that r: one of at most 101
// positions, never falling as r rises. An attempt therefore marks the drawn r in a 101-bit set
// and walks its members in rising order, which orders the boundaries without sorting; an r drawn
// twice is a gap of 0. The draws' buffers grow only when an attempt needs more draws than any
// before it, so one instance serves every attempt of a planning without allocating.
class BoundaryAttempt {
  public:
    explicit BoundaryAttempt(int32_t totalSamples) { setTotalSamples(totalSamples); }

    // Recomputes the 101 positions for a sequence of totalSamples samples.
    void setTotalSamples(int32_t totalSamples);

    // Makes all segmentCount - 1 draws, even when an early one already dooms the attempt, so
    // that a seed draws the same values whatever the outcome. Returns true when every gap
    // between 0, the boundaries in rising order and totalSamples is at least
    // minSegmentSamples; the test stops at the first short gap.
    [[nodiscard]] bool run(RandomSource& random, int32_t segmentCount, int32_t minSegmentSamples);

    // The boundaries of the last attempt that passed in rising order into boundaries
    // (segmentCount + 1 elements): 0 first, then the drawn positions, totalSamples last.
    void sortedBoundaries(std::span<int32_t> boundaries) const;

  private:
    static constexpr int32_t DRAW_VALUES = 101; // a draw is 0..100

    // Whether every gap of the drawn boundaries is long enough.
    [[nodiscard]] bool gapsPass(std::span<const int32_t> drawn, int32_t minSegmentSamples) const;

    int32_t totalSamples = 0;
    std::array<int32_t, DRAW_VALUES> positionForDraw{};
    std::vector<int32_t> passedDraws; // the last passed attempt's, in the order drawn
    std::vector<int32_t> spare; // an attempt's draws where the source cannot hand them out as held
};

} // namespace yammle
