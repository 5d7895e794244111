#include "sequence/PlannerArithmetic.h"

#include <cmath>

#include <gtest/gtest.h>

namespace yammle {

namespace {

TEST(PlannerArithmetic, SegmentCountAndMinimumLength) {
    struct Case {
        int32_t totalSamples, segmentSetting, minPercent;
        int32_t segmentCount, minSegmentSamples;
    };
    const Case cases[] = {
        {88200, 20, 40, 5, 7056},     // the start values
        {88200, 0, 40, 1, 35280},     // Num Of Sgmts 0: one segment
        {352800, 0, 65, 1, 229320},   //
        {8820, 100, 14, 2, 617},      // 200 ms
        {8820, 100, 40, 2, 1764},     //
        {8820, 100, 65, 2, 2866},     //
        {88200, 100, 14, 29, 425},    // 2000 ms
        {88200, 100, 65, 29, 1976},   //
        {352800, 100, 65, 117, 1960}, // 8000 ms: more segments than boundary positions
        {5826, 100, 65, 1, 3786},     // where the longest shortening run ends
        {2999, 100, 14, 1, 419},      // N 0 becomes 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalSamples << " samples, setting "
                                        << c.segmentSetting << ", " << c.minPercent << " %");
        const int32_t count = segmentCountFor(c.totalSamples, c.segmentSetting);
        EXPECT_EQ(count, c.segmentCount);
        EXPECT_EQ(minSegmentSamplesFor(c.totalSamples, count, c.minPercent), c.minSegmentSamples);
    }
}

TEST(PlannerArithmetic, ShorteningRoundsHalvesToEven) {
    const std::pair<int32_t, int32_t> cases[] = {
        {6830, 6489},     // 6488.500000000001 rounds up
        {5030, 4778},     // exactly 4778.5: to even
        {10, 10},         // 9.5: to even
        {352800, 335160}, // the 8000 ms run: 7600, 7220 and 6859 ms
        {335160, 318402}, //
        {318402, 302482}, //
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(shortenedTotalSamples(before), after) << before;
    }
}

TEST(PlannerArithmetic, ShorteningFactorIsOneStepAboveTheDoubleNearestToPointNineFive) {
    EXPECT_EQ(SHORTENING_FACTOR, std::nextafter(0.95, 1.0));
    // With the nearest double itself 6830 would give 6488.
    EXPECT_EQ(std::nearbyint(6830 * 0.95), 6488.0);
}

} // namespace

} // namespace yammle
