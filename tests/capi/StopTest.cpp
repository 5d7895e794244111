// A line cut short, as when a player skips it: from where reading stands it fades out over 5 ms
// and ends, at every rate, and its samples up to the stop are the line's own.
#include "yammle/yammle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

const std::string TEXT = "Well, there you are. Did you bring the map?";

// Only the rate is set and the format stays at its default, which readFrames reads as floats. The
// caller frees the line.
yammle_line* openLine(yammle_voice* voice, int32_t rateHz) {
    yammle_line_options options;
    yammle_line_options_default(&options);
    options.sample_rate_hz = rateHz;
    yammle_line* line = nullptr;
    EXPECT_EQ(yammle_line_open(voice, TEXT.data(), TEXT.size(), &options, &line), YAMMLE_OK);
    return line;
}

// The result shrinks to the frames actually delivered, so its size tells the tests where the line
// ended; it is empty once nothing is left.
std::vector<float> readFrames(yammle_line* line, size_t count) {
    std::vector<float> frames(count);
    frames.resize(yammle_line_read(line, frames.data(), count));
    return frames;
}

TEST(StopTest, AStoppedLineFadesOutOverFiveMillisecondsAndEnds) {
    yammle_voice* voice = nullptr;
    ASSERT_EQ(yammle_voice_from_name("shopkeeper", &voice), YAMMLE_OK);
    for (const int32_t rateHz : {YAMMLE_RATE_44100, YAMMLE_RATE_48000, YAMMLE_RATE_22050}) {
        SCOPED_TRACE(rateHz);
        yammle_line* whole = openLine(voice, rateHz);
        // This second line of the same text is never stopped. It stays open as the reference for
        // the samples and, further down, for the number of events.
        const std::vector<float> unstopped =
            readFrames(whole, static_cast<size_t>(yammle_line_frames(whole)));

        yammle_line* line = openLine(voice, rateHz);
        // Somewhere loud, inside the first syllable.
        const size_t stopAt = static_cast<size_t>(rateHz) / 10;
        const std::vector<float> before = readFrames(line, stopAt);
        // Integer division gives the whole frames in 5 ms: 220 at 44100, 240 at 48000 and 110 at
        // 22050. With the stop a tenth of a second in, the line must end at frame 4630, 5040 or
        // 2315.
        const auto fadeFrames = static_cast<size_t>(rateHz / 200);
        EXPECT_EQ(yammle_line_stop(line), static_cast<int64_t>(stopAt + fadeFrames));
        EXPECT_EQ(yammle_line_frames(line), static_cast<int64_t>(stopAt + fadeFrames));
        // A second stop returns the same end; it neither restarts nor lengthens the fade.
        EXPECT_EQ(yammle_line_stop(line), static_cast<int64_t>(stopAt + fadeFrames));
        // The events are those that start before the stop.
        size_t eventCount = 0;
        const yammle_event* events = yammle_line_events(line, &eventCount);
        size_t allCount = 0;
        yammle_line_events(whole, &allCount);
        ASSERT_GT(eventCount, 0U);
        ASSERT_LT(eventCount, allCount);
        EXPECT_LT(events[eventCount - 1].frame, static_cast<int64_t>(stopAt + fadeFrames));
        EXPECT_GE(events[eventCount].frame, static_cast<int64_t>(stopAt + fadeFrames));
        // The request is far longer than the fade, so the size that comes back shows that the line
        // really ends there.
        const std::vector<float> fade = readFrames(line, unstopped.size());
        ASSERT_EQ(fade.size(), fadeFrames);
        EXPECT_EQ(readFrames(line, 256).size(), 0U);

        EXPECT_EQ(before, std::vector<float>(unstopped.begin(), unstopped.begin() + stopAt));
        // Each frame of the fade is the line's own, at a gain that falls from 1 to 0.
        double lastGain = 1.0;
        for (size_t i = 0; i < fade.size(); ++i) {
            const float own = unstopped[stopAt + i];
            // Near a zero crossing the quotient would divide by almost nothing, so quiet frames
            // give no gain and lastGain carries over to the next loud one.
            if (std::abs(own) > 1e-3F) {
                const double gain = fade[i] / own;
                EXPECT_GE(gain, 0.0);
                // The small allowance covers float rounding in the quotient, which could otherwise
                // look like a rising gain.
                EXPECT_LE(gain, lastGain + 1e-6);
                lastGain = gain;
            }
        }
        EXPECT_LT(std::abs(fade.back()), 1e-3F);
        // On a silent stretch the gain loop would skip every frame and pass without checking
        // anything, so the stop has to fall on audible sound.
        float loudest = 0.0F;
        for (size_t i = 0; i < fadeFrames; ++i) {
            loudest = std::max(loudest, std::abs(unstopped[stopAt + i]));
        }
        EXPECT_GT(loudest, 0.05F) << "the stop should fall on sound";
        yammle_line_free(line);
        yammle_line_free(whole);
    }
    yammle_voice_free(voice);
}

TEST(StopTest, ALineReadToItsEndKeepsItsLength) {
    yammle_voice* voice = nullptr;
    ASSERT_EQ(yammle_voice_from_name("robot", &voice), YAMMLE_OK);
    yammle_line* line = openLine(voice, YAMMLE_RATE_44100);
    const int64_t frames = yammle_line_frames(line);
    EXPECT_EQ(readFrames(line, static_cast<size_t>(frames)).size(), static_cast<size_t>(frames));
    // With nothing left to fade, the stop returns the full length and adds no frames.
    EXPECT_EQ(yammle_line_stop(line), frames);
    EXPECT_EQ(yammle_line_stop(nullptr), 0);
    yammle_line_free(line);
    yammle_voice_free(voice);
}

} // namespace

} // namespace yammle
