// The set of a boundary attempt's draws on every vector target against the plain set.
#include "sequence/DrawnSet.h"

#include "support/EveryVectorTarget.h"

#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The set as written out plainly.
DrawnSet plainSet(const std::vector<int32_t>& draws) {
    const std::set<int32_t> distinct(draws.begin(), draws.end());
    DrawnSet set;
    for (const int32_t r : distinct) {
        (r < 64 ? set.low : set.high) |= uint64_t{1} << (r % 64);
    }
    set.members = distinct.size();
    return set;
}

// Every target gives the plain set: lengths on and around the lanes' blocks and far past them,
// the values at the halves' edges (0, 63, 64, 100) among them.
TEST(DrawnSet, EveryTargetGivesThePlainSet) {
    std::mt19937 generator(11);
    std::uniform_int_distribution<int32_t> drawValue(0, 100);
    std::vector<std::vector<int32_t>> cases = {{}, {0}, {63}, {64}, {100}, {0, 63, 64, 100}};
    for (size_t length = 1; length <= 40; ++length) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<int32_t>& draws = cases.emplace_back(length);
            for (int32_t& r : draws) {
                r = drawValue(generator);
            }
        }
    }
    cases.emplace_back(300, 100);
    onEveryVectorTarget([&] {
        for (const std::vector<int32_t>& draws : cases) {
            SCOPED_TRACE(testing::Message() << draws.size() << " draws");
            EXPECT_EQ(collectDraws(draws), plainSet(draws));
        }
    });
}

} // namespace

} // namespace yammle
