// The convert and info subcommands on rendered and hand-made sequence files.
#include "CliRunner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sndfile.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// A sequence file's last value is the trailing element that follows the played samples: a
// converted render equals the same render written directly, byte for byte (it used to gain that
// element as one more sample, a click of a stale value after a batch).
TEST(ConvertTest, SequenceFileToWavMatchesTheDirectRender) {
    const TemporaryFolder folder;
    ASSERT_EQ(
        runYammle(folder.path, {"render", "--seed", "5", "--count", "2", "-o", "s.yt"}).exitCode,
        0);
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "5", "--count", "2", "-o", "direct.wav"})
                  .exitCode,
              0);
    for (const std::string number : {"1", "2"}) {
        SCOPED_TRACE(number);
        const RunResult run =
            runYammle(folder.path, {"convert", "s-" + number + ".yt", "converted.wav"});
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(readBytes(folder / "converted.wav"),
                  readBytes(folder / ("direct-" + number + ".wav")));
    }
    // Resampled on the way, in blocks: the same samples as a render at that rate.
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "5", "--rate", "22050", "-o", "d.flac"})
                  .exitCode,
              0);
    ASSERT_EQ(runYammle(folder.path, {"convert", "s-1.yt", "c.flac", "--rate", "22050"}).exitCode,
              0);
    EXPECT_EQ(readBytes(folder / "c.flac"), readBytes(folder / "d.flac"));
}

TEST(ConvertTest, StandardAudioBackToASequenceFile) {
    const TemporaryFolder folder;
    ASSERT_EQ(
        runYammle(folder.path, {"render", "--seed", "6", "--format", "float", "-o", "take.wav"})
            .exitCode,
        0);
    ASSERT_EQ(runYammle(folder.path, {"convert", "take.wav", "back.yt"}).exitCode, 0);
    const AudioFileContent audio = readAudioFile(folder / "take.wav");
    std::vector<double> expected = audio.samples;
    expected.push_back(0.0); // the trailing element, as after a planning
    EXPECT_EQ(readSequenceValues(folder / "back.yt"), expected);

    // A sequence file named like a sound file is still read as a sequence file.
    std::filesystem::copy_file(folder / "back.yt", folder / "raw.wav");
    ASSERT_EQ(runYammle(folder.path, {"convert", "raw.wav", "again.yt"}).exitCode, 0);
    EXPECT_EQ(readSequenceValues(folder / "again.yt"), expected);
}

TEST(ConvertTest, ResamplesToTheRequestedRate) {
    const TemporaryFolder folder;
    writeSequenceValues(folder / "tone.yt", std::vector<double>(44101, 0.25));
    ASSERT_EQ(
        runYammle(folder.path, {"convert", "tone.yt", "tone.flac", "--rate", "22050"}).exitCode, 0);
    const AudioFileContent audio = readAudioFile(folder / "tone.flac");
    EXPECT_EQ(audio.sampleRateHz, 22050);
    EXPECT_EQ(audio.samples.size(), 22050U); // 44100 played samples at half the rate
    EXPECT_NEAR(audio.samples[11025], 0.25, 1e-3);
}

// Integer formats hold each sample rounded to the nearest step, a half step to the even one,
// and limited to the largest step, across many write blocks.
TEST(ConvertTest, IntegerFormatsRoundHalfStepsToEvenAcrossBlocks) {
    struct Case {
        std::string output;
        std::vector<std::string> options;
        double fullScale;
    };
    const std::vector<Case> cases = {
        {"steps.wav", {}, 32768.0},
        {"steps.flac", {}, 32768.0},
        {"steps24.wav", {"--format", "pcm24"}, 8388608.0},
    };
    // Every half step of the 16-bit scale, then of a 24-bit stretch, then values to clip.
    std::vector<double> values;
    for (int32_t k = -65536; k <= 65536; k += 3) {
        values.push_back(k / 65536.0);
    }
    for (int32_t k = -3000; k <= 3000; ++k) {
        values.push_back(k / 16777216.0);
    }
    for (const double loud : {1.0, -1.0, 1.25, -3.0, 32767.5 / 32768, -32768.5 / 32768}) {
        values.push_back(loud);
    }
    std::vector<double> file = values;
    file.push_back(0.0); // the trailing element
    const TemporaryFolder folder;
    writeSequenceValues(folder / "steps.yt", file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::vector<std::string> arguments = {"convert", "steps.yt", c.output};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(runYammle(folder.path, arguments).exitCode, 0);
        const AudioFileContent audio = readAudioFile(folder / c.output);
        ASSERT_EQ(audio.samples.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const double steps =
                std::min(std::clamp(values[i], -1.0, 1.0) * c.fullScale, c.fullScale - 1.0);
            ASSERT_EQ(audio.samples[i], std::nearbyint(steps) / c.fullScale) << values[i];
        }
    }
}

// Loaded sequences may hold values beyond ±1: PCM output clips them and says how many; a
// float .wav keeps them.
TEST(ConvertTest, ClipsValuesBeyondOneInPcmOutputWithAWarning) {
    struct Case {
        std::string output;
        std::vector<std::string> options;
        std::string expectedErr;
        std::vector<double> expectedSamples;
        double tolerance;
    };
    const double top = 32767.0 / 32768.0; // libsndfile writes 1.0 as 32767
    const std::vector<Case> cases = {
        {"c.wav",
         {},
         "yammle: warning: 3 samples beyond ±1 were clipped in c.wav\n",
         {0.5, top, -top, top, -0.25},
         1.0 / 32768},
        {"c.flac",
         {"--format", "pcm24"},
         "yammle: warning: 3 samples beyond ±1 were clipped in c.flac\n",
         {0.5, 1.0, -1.0, 1.0, -0.25},
         1.0 / 8388608},
        {"c-float.wav", {"--format", "float"}, "", {0.5, 1.5, -2.0, 1.0000001, -0.25}, 1e-7},
    };
    const TemporaryFolder folder;
    writeSequenceValues(folder / "loud.yt", {0.5, 1.5, -2.0, 1.0000001, -0.25, 0.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::vector<std::string> arguments = {"convert", "loud.yt", c.output};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.expectedErr);
        const AudioFileContent audio = readAudioFile(folder / c.output);
        ASSERT_EQ(audio.samples.size(), c.expectedSamples.size());
        for (size_t i = 0; i < audio.samples.size(); ++i) {
            EXPECT_NEAR(audio.samples[i], c.expectedSamples[i], c.tolerance) << i;
        }
    }
}

TEST(InfoTest, ReportsLengthLevelsAndSamplesBeyondOne) {
    const TemporaryFolder folder;
    std::vector<double> values(44100, 0.5);
    values[10] = -1.5;
    values[20] = 1.25;
    values[30] = -1.0;                                // exactly at the limit, not beyond
    std::string bytes(values.size() * 8 + 3, '\x7f'); // 3 bytes of an incomplete last group
    std::memcpy(bytes.data(), values.data(), values.size() * 8);
    writeBytes(folder / "probe.bin", bytes);

    const RunResult run = runYammle(folder.path, {"info", "probe.bin"});
    ASSERT_EQ(run.exitCode, 0);
    // The incomplete group is left out, and said so (it used to vanish without a word).
    EXPECT_EQ(run.err, "yammle: note: probe.bin ends in 3 bytes that make no whole sample (the "
                       "size is not a multiple of 8); they are left out\n");
    const double rms = std::sqrt((44097 * 0.25 + 2.25 + 1.5625 + 1.0) / 44100.0);
    char rmsText[64];
    std::snprintf(rmsText, sizeof rmsText, "rms: %.6f (%.2f dBFS)\n", rms, 20 * std::log10(rms));
    const std::string levels = std::string("file: probe.bin\n"
                                           "samples: 44100\n"
                                           "duration: 1000 ms\n"
                                           "peak: 1.500000 (3.52 dBFS)\n") +
                               rmsText + "beyond ±1: 2\nnot finite: 0 (NaN 0, infinite 0)\n";
    EXPECT_EQ(run.out.substr(0, levels.size()), levels);
}

// A 997 Hz sine of peak amplitude A measures 20·log10(A) − 3.01 LUFS (the K-weighting gains
// 0 dB there), with a true peak of 20·log10(A) dBTP and no loudness range.
TEST(InfoTest, ReportsLoudnessOfAKnownTone) {
    const TemporaryFolder folder;
    std::vector<double> values(2 * 44100 + 1);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = 0.5 * std::sin(2.0 * M_PI * 997.0 * static_cast<double>(i) / 44100.0);
    }
    writeSequenceValues(folder / "tone.yt", values);
    const RunResult run = runYammle(folder.path, {"info", "tone.yt"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("\nloudness: -9.03 LUFS\nloudness range: 0.00 LU\n"
                           "true peak: -6.02 dBTP\n"),
              std::string::npos)
        << run.out;
}

// 1 to 7 bytes hold no sample at all: refused, where they used to load as a silent sequence.
TEST(InfoTest, FileShorterThanOneSampleIsRefused) {
    const TemporaryFolder folder;
    writeBytes(folder / "tiny.yt", "abc");
    for (const std::string command : {"info", "convert"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> arguments = {command, "tiny.yt"};
        if (command == "convert") {
            arguments.push_back("out.flac");
        }
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "yammle: cannot read tiny.yt: the file is shorter than one sample (8 "
                           "bytes): not a sequence file\n");
    }
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"tiny.yt"});
}

} // namespace

} // namespace yammle
