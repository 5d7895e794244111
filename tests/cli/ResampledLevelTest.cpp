// Resampled standard audio never clips: where band-limited resampling would carry a sound past
// full scale, the whole file is lowered just under it, and the run says so once.
#include "CliRunner.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace yammle {

namespace {

double peakOf(const std::vector<double>& samples) {
    double peak = 0.0;
    for (const double sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// The lowered file's peak, a hair under full scale, as a 32-bit float holds it.
constexpr double LOWERED_PEAK = 0.999;

TEST(ResampledLevelTest, FilesThatWouldClipAreLoweredUnderFullScaleAndTheRunSaysSo) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
    } cases[] = {
        {{"render", "--seed", "3", "--count", "9", "--duration", "8000", "--rate", "48000", "-o",
          "r.wav"},
         {"r-1.wav", "r-2.wav", "r-3.wav", "r-4.wav", "r-5.wav", "r-6.wav", "r-7.wav", "r-8.wav",
          "r-9.wav"}},
        {{"say", "Hey! Stop right there!", "--voice", "old-wizard", "--rate", "48000", "-o",
          "s.wav"},
         {"s.wav"}},
        {{"say", "Hey! Stop right there!", "--voice", "child", "--rate", "22050", "-o", "c.wav"},
         {"c.wav"}},
        {{"render", "--seed", "3", "--count", "3", "--rate", "22050", "--sprite", "-o", "p.wav"},
         {"p.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        for (const std::string format : {"float", "pcm16"}) {
            const TemporaryFolder folder;
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--format", format});
            const RunResult run = runYammle(folder.path, arguments);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err.find("were clipped"), std::string::npos) << run.err;
            // Every case has a file that would clip; the note names the first and says once.
            const std::string note = "yammle: note: resampled to ";
            ASSERT_NE(run.err.find(note), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find(note), run.err.rfind(note)) << run.err;
            EXPECT_NE(run.err.find("would have clipped: its gain was lowered by 0.0"),
                      std::string::npos)
                << run.err;
            for (const std::string& file : c.files) {
                const double peak = peakOf(readAudioFile(folder / file).samples);
                EXPECT_LE(peak, LOWERED_PEAK + 1e-6) << file;
                if (run.err.find(" " + file + " would have clipped") != std::string::npos) {
                    EXPECT_NEAR(peak, LOWERED_PEAK, format == "float" ? 1e-6 : 2.0 / 32768) << file;
                }
            }
        }
    }
}

TEST(ResampledLevelTest, FilesAt44100AreNeverLowered) {
    const TemporaryFolder folder;
    const RunResult run =
        runYammle(folder.path, {"say", "Hey! Stop right there!", "--voice", "old-wizard",
                                "--format", "float", "-o", "s.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_GT(peakOf(readAudioFile(folder / "s.wav").samples), LOWERED_PEAK);
}

} // namespace

} // namespace yammle
