// Tests of the Distort waveshaper: its fixed points, its two shapes and its one draw.
#include "synth/Distort.h"

#include "support/ReplayRandomSource.h"

#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

struct DistortCase {
    int32_t shapeDraw; // r of RandomRange(1, 2): 0 gives shape 1, 100 gives shape 2
    std::vector<double> expected;
};

TEST(DistortTest, MapsReferencePointsForBothShapes) {
    const std::vector<double> input = {0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0};
    const DistortCase cases[] = {
        {0, {0.0, 1.0, -1.0, 0.6, -0.6, 1.2, -1.2}},
        {100, {0.0, 1.0, -1.0, 5.0 / 7.0, -5.0 / 7.0, 8.0 / 7.0, -8.0 / 7.0}},
    };
    for (const DistortCase& c : cases) {
        SCOPED_TRACE(c.shapeDraw);
        ReplayRandomSource random({c.shapeDraw});
        std::vector<double> samples = input;
        applyDistort(samples, drawDistortParameters(random));
        EXPECT_TRUE(random.allDrawsUsed());
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_DOUBLE_EQ(samples[i], c.expected[i]) << "input " << input[i];
        }
    }
}

} // namespace

} // namespace yammle
