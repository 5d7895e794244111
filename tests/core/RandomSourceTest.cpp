#include "core/RandomSource.h"

#include "support/EveryVectorTarget.h"
#include "support/ReplayRandomSource.h"
#include "support/StandardRandomSource.h"

#include <map>
#include <random>
#include <vector>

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

// Takes draws through a mix of single draws and bulk draws of sizes around a generator block
// (624 outputs), over several blocks, some handed out as held and some across a refill, and
// compares them with the plainly made ones.
void expectSameDrawsAsTheStandardGenerator(uint32_t seed) {
    MersenneRandomSource random(seed);
    std::vector<int32_t> draws;
    std::vector<int32_t> spare;
    for (const size_t bulkSize : {0, 1, 623, 624, 625, 5000, 2, 0, 1247, 1, 19, 19, 19}) {
        for (int single = 0; single < 3; ++single) {
            draws.push_back(random.draw());
        }
        const std::span<const int32_t> bulk = random.nextDraws(bulkSize, spare);
        ASSERT_EQ(bulk.size(), bulkSize);
        draws.insert(draws.end(), bulk.begin(), bulk.end());
    }
    StandardRandomSource reference(seed);
    for (size_t i = 0; i < draws.size(); ++i) {
        ASSERT_EQ(draws[i], reference.draw()) << "draw " << i;
    }
}

TEST(MersenneRandomSource, DrawsAreThoseOfTheStandardGeneratorWithRejection) {
    std::vector<uint32_t> seeds = {0, 1, 5, 5489, 4294967295u};
    std::mt19937 seedGenerator(20261215);
    for (int i = 0; i < 5; ++i) {
        seeds.push_back(seedGenerator());
    }
    // The generator's blocks and their reduction to draws are vector kernels: every target.
    onEveryVectorTarget([&] {
        for (const uint32_t seed : seeds) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            expectSameDrawsAsTheStandardGenerator(seed);
        }
    });
}

// About one output in 63 million is rejected. These seeds put one in the first, second and
// third generator block.
TEST(MersenneRandomSource, SkipsRejectedOutputsAsTheStandardGeneratorDoes) {
    struct Case {
        uint32_t seed;
        int outputIndex; // of the first rejected output
    };
    for (const Case c : {Case{371965, 134}, Case{10694, 745}, Case{43517, 1670}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        std::mt19937 outputs(c.seed);
        outputs.discard(c.outputIndex);
        ASSERT_GE(outputs(), StandardRandomSource::REJECTION_LIMIT); // the fixture holds
        onEveryVectorTarget([&] { expectSameDrawsAsTheStandardGenerator(c.seed); });

        // Single draws only: the draw after the rejected output is the next output's.
        MersenneRandomSource random(c.seed);
        std::mt19937 plain(c.seed);
        for (int i = 0; i < c.outputIndex; ++i) {
            ASSERT_EQ(random.draw(), static_cast<int32_t>(plain() % 101u)) << i;
        }
        plain.discard(1);
        EXPECT_EQ(random.draw(), static_cast<int32_t>(plain() % 101u));
    }
}

TEST(RandomSource, BulkDrawsOfAnyOtherSourceAreItsSingleDraws) {
    ReplayRandomSource random({7, 100, 0, 55});
    std::vector<int32_t> spare;
    const std::span<const int32_t> draws = random.nextDraws(3, spare);
    EXPECT_EQ(std::vector<int32_t>(draws.begin(), draws.end()), (std::vector<int32_t>{7, 100, 0}));
    EXPECT_TRUE(random.nextDraws(0, spare).empty());
    EXPECT_EQ(random.draw(), 55);
    EXPECT_TRUE(random.allDrawsUsed());
}

} // namespace

} // namespace yammle
