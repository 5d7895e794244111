#include "core/RandomSource.h"

#include "support/ReplayRandomSource.h"

#include <map>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::map<int32_t, int> tallyOverAllDraws(int32_t low, int32_t high) {
    std::map<int32_t, int> tally;
    for (int32_t r = 0; r <= 100; ++r) {
        ++tally[rangeFromDraw(r, low, high)];
    }
    return tally;
}

TEST(RandomRange, TalliesOverTheHundredAndOneDrawsAreUneven) {
    EXPECT_EQ(tallyOverAllDraws(1, 4),
              (std::map<int32_t, int>{{1, 25}, {2, 25}, {3, 25}, {4, 26}}));
    EXPECT_EQ(tallyOverAllDraws(1, 3), (std::map<int32_t, int>{{1, 34}, {2, 33}, {3, 34}}));
    const auto tens = tallyOverAllDraws(1, 10);
    EXPECT_EQ(tens.at(10), 11);
    for (int32_t value = 1; value <= 9; ++value) {
        EXPECT_EQ(tens.at(value), 10) << value;
    }
}

TEST(RandomRange, EdgeArguments) {
    struct Case {
        int32_t r, low, high, expected;
    };
    const Case cases[] = {
        {0, 7, 7, 7},           {100, 7, 7, 7},   // low == high
        {0, 5, 3, 3},           {50, 5, 3, 3},    // low > high gives high every time
        {100, 5, 3, 3},         {0, 20, 80, 20},  //
        {100, 20, 80, 80},      {57, 20, 80, 54}, // 61 × 0.57 = 34.77
        {100, 0, 88200, 88200}, {99, 0, 88200, 87318},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " in " << c.low << ".." << c.high);
        EXPECT_EQ(rangeFromDraw(c.r, c.low, c.high), c.expected);
    }
}

TEST(RandomRange, TakesExactlyOneDrawFromTheSource) {
    ReplayRandomSource random({100, 0});
    EXPECT_EQ(randomRange(random, 1, 4), 4);
    EXPECT_EQ(randomRange(random, 1, 4), 1);
    EXPECT_TRUE(random.allDrawsUsed());
}

TEST(MersenneRandomSource, DrawsAreTheGeneratorOutputsModulo101) {
    // The first outputs of std::mt19937 seeded with 5489 are 3499211612, 581869302, 3890346734.
    MersenneRandomSource random(5489);
    EXPECT_EQ(random.draw(), 3499211612 % 101);
    EXPECT_EQ(random.draw(), 581869302 % 101);
    EXPECT_EQ(random.draw(), 3890346734 % 101);
}

TEST(MersenneRandomSource, SameSeedSameDrawsAndEveryValueOccurs) {
    MersenneRandomSource first(42), second(42);
    std::map<int32_t, int> tally;
    for (int i = 0; i < 20000; ++i) {
        const int32_t r = first.draw();
        ASSERT_EQ(r, second.draw());
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        ++tally[r];
    }
    EXPECT_EQ(tally.size(), 101u);
}

} // namespace

} // namespace yammle
