#include "sequence/BoundaryAttempt.h"

#include "support/ReplayRandomSource.h"
#include "support/StandardRandomSource.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The test as written out plainly: the drawn positions with 0 and totalSamples, sorted, then
// every neighbouring gap compared with the minimum.
bool plainAttempt(const std::vector<int32_t>& draws, int32_t totalSamples,
                  int32_t minSegmentSamples, std::vector<int32_t>& boundaries) {
    boundaries = {0, totalSamples};
    for (const int32_t r : draws) {
        boundaries.push_back(rangeFromDraw(r, 0, totalSamples));
    }
    std::sort(boundaries.begin(), boundaries.end());
    for (size_t m = 1; m < boundaries.size(); ++m) {
        if (boundaries[m] - boundaries[m - 1] < minSegmentSamples) {
            return false;
        }
    }
    return true;
}

std::vector<int32_t> boundariesOf(const BoundaryAttempt& attempt, int32_t segmentCount) {
    std::vector<int32_t> boundaries(static_cast<size_t>(segmentCount) + 1);
    attempt.sortedBoundaries(boundaries);
    return boundaries;
}

TEST(BoundaryAttempt, DrawsSegmentCountMinusOneValuesWhateverTheOutcome) {
    // N = 5 at the start values: four draws per attempt, even when the first two already
    // coincide.
    for (const std::vector<int32_t>& draws :
         {std::vector<int32_t>{20, 40, 60, 80}, std::vector<int32_t>{3, 3, 50, 90}}) {
        ReplayRandomSource random(draws);
        BoundaryAttempt attempt(88200);
        (void)attempt.run(random, 5, 7056);
        EXPECT_TRUE(random.allDrawsUsed());
    }
    ReplayRandomSource none({});
    BoundaryAttempt single(88200);
    EXPECT_TRUE(single.run(none, 1, 35280)); // one segment: nothing to draw
    EXPECT_EQ(boundariesOf(single, 1), (std::vector<int32_t>{0, 88200}));
}

TEST(BoundaryAttempt, OrdersTheDrawnBoundaries) {
    ReplayRandomSource random({80, 20, 60, 40});
    BoundaryAttempt attempt(88200);
    ASSERT_TRUE(attempt.run(random, 5, 7056));
    EXPECT_EQ(boundariesOf(attempt, 5),
              (std::vector<int32_t>{0, 17640, 35280, 52920, 70560, 88200}));
}

TEST(BoundaryAttempt, AGapEqualToTheMinimumPassesAndOneSampleShorterFails) {
    // 88200 samples, N 2: a draw of 8 puts the boundary at 7056, a draw of 92 at 81144, so
    // either the first or the last gap is 7056.
    for (const int32_t r : {8, 92}) {
        SCOPED_TRACE(r);
        BoundaryAttempt attempt(88200);
        ReplayRandomSource equal({r});
        EXPECT_TRUE(attempt.run(equal, 2, 7056));
        ReplayRandomSource longer({r});
        EXPECT_FALSE(attempt.run(longer, 2, 7057));
    }
    // A gap between two drawn boundaries: 8 and 16 lie 7056 apart.
    BoundaryAttempt attempt(88200);
    ReplayRandomSource equal({16, 8});
    EXPECT_TRUE(attempt.run(equal, 3, 7056));
    ReplayRandomSource longer({16, 8});
    EXPECT_FALSE(attempt.run(longer, 3, 7057));
}

TEST(BoundaryAttempt, CoincidingBoundariesFail) {
    struct Case {
        const char* what;
        int32_t totalSamples;
        std::vector<int32_t> draws;
    };
    const Case cases[] = {
        {"the same draw twice", 88200, {50, 50}},
        {"a draw of 0 lies on the first boundary", 88200, {0, 50}},
        {"a draw of 100 lies on the last boundary", 88200, {50, 100}},
        // Below 100 samples several draws share a position: 10 samples put 30 and 31 at 3.
        {"two draws on one position", 10, {30, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayRandomSource random(c.draws);
        BoundaryAttempt attempt(c.totalSamples);
        EXPECT_FALSE(attempt.run(random, 3, 1));
    }
}

// The attempts take their draws from the program's generator, which hands most of them out where
// it holds them and the others, across its refills, copied; the plain test takes the same draws
// from the reference generator.
TEST(BoundaryAttempt, AgreesWithSortingAndTestingEveryGap) {
    const int32_t lengths[] = {10, 99, 101, 6000, 88200, 352800};
    for (const int32_t totalSamples : lengths) {
        MersenneRandomSource random(7);
        StandardRandomSource reference(7);
        BoundaryAttempt attempt(totalSamples);
        int passed = 0;
        for (int trial = 0; trial < 2000; ++trial) {
            // Every tenth trial has up to 300 segments, so that many draws repeat an r.
            const int32_t segmentCount = trial % 10 == 0 ? 1 + trial % 300 : 1 + trial % 12;
            const int32_t minSegmentSamples = (trial * 7919) % (totalSamples / 4 + 1);
            std::vector<int32_t> draws(static_cast<size_t>(segmentCount) - 1);
            for (int32_t& r : draws) {
                r = reference.draw();
            }
            std::vector<int32_t> expected;
            const bool passes = plainAttempt(draws, totalSamples, minSegmentSamples, expected);
            SCOPED_TRACE(testing::Message() << totalSamples << " samples, trial " << trial);
            ASSERT_EQ(attempt.run(random, segmentCount, minSegmentSamples), passes);
            if (passes) {
                EXPECT_EQ(boundariesOf(attempt, segmentCount), expected);
                ++passed;
            }
        }
        EXPECT_GT(passed, 100);
        EXPECT_EQ(random.draw(), reference.draw());
    }
}

TEST(BoundaryAttempt, PositionsFollowTheNewLength) {
    BoundaryAttempt attempt(88200);
    attempt.setTotalSamples(8820);
    ReplayRandomSource random({50});
    ASSERT_TRUE(attempt.run(random, 2, 617));
    EXPECT_EQ(boundariesOf(attempt, 2), (std::vector<int32_t>{0, 4410, 8820}));
}

} // namespace

} // namespace yammle
