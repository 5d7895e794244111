// Where the babbles of a sprite lie: the gaps between them and their times.
#include "audio/SpriteLayout.h"

#include <gtest/gtest.h>

namespace yammle {
namespace {

// A gap goes between babbles, never before the first; a place runs from its babble's first
// sample to its end, and its times are the exact quotients, so that seeking lands on the sample.
TEST(SpriteLayoutTest, PutsAGapBetweenBabblesOnly) {
    SpriteLayout layout(250, 48000);
    ASSERT_EQ(layout.gapSamples(), 12000);
    std::vector<double> samples;
    EXPECT_EQ(layout.startBabble(samples), 0);
    samples.insert(samples.end(), 1000, 0.5);
    const SpritePlace first = layout.place(0, static_cast<int64_t>(samples.size()));
    EXPECT_EQ(first.offsetSamples, 0);
    EXPECT_EQ(first.lengthSamples, 1000);
    EXPECT_EQ(first.offsetMs, 0.0);
    EXPECT_DOUBLE_EQ(first.durationMs, 1000.0 * 1000.0 / 48000.0);

    const int64_t second = layout.startBabble(samples);
    EXPECT_EQ(second, 13000);
    ASSERT_EQ(samples.size(), 13000U);
    EXPECT_EQ(samples[999], 0.5);
    EXPECT_EQ(samples[1000], 0.0);
    EXPECT_EQ(samples[12999], 0.0);
    samples.insert(samples.end(), 300, 0.25);
    const SpritePlace place = layout.place(second, static_cast<int64_t>(samples.size()));
    EXPECT_EQ(place.lengthSamples, 300);
    EXPECT_EQ(place.offsetMs, 13000.0 * 1000.0 / 48000.0);
}

// The gap is the nearest whole number of samples at the sprite's rate.
TEST(SpriteLayoutTest, RoundsTheGapToTheNearestSample) {
    const struct {
        int32_t gapMs;
        int32_t rateHz;
        int64_t gapSamples;
    } cases[] = {
        {0, 44100, 0}, {250, 44100, 11025}, {1, 22050, 22}, {3, 22050, 66}, {7, 44100, 309}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gapMs << " ms at " << c.rateHz << " Hz");
        EXPECT_EQ(SpriteLayout(c.gapMs, c.rateHz).gapSamples(), c.gapSamples);
    }
}

} // namespace
} // namespace yammle
