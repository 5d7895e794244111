// The convert and info subcommands on rendered and hand-made sequence files.
#include "CliRunner.h"

#include <cmath>
#include <cstring>
#include <sndfile.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// A loaded sequence file plays every complete 8-byte group, the last rendered element
// included, so a converted file is one sample longer than the render of the same seed.
TEST(ConvertTest, SequenceFileToWavMatchesTheDirectRender) {
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "5", "-o", "s.yt"}).exitCode, 0);
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "5", "-o", "direct.wav"}).exitCode, 0);
    const RunResult run = runYammle(folder.path, {"convert", "s.yt", "converted.wav"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");

    const AudioFileContent direct = readAudioFile(folder / "direct.wav");
    const AudioFileContent converted = readAudioFile(folder / "converted.wav");
    ASSERT_EQ(direct.samples.size(), 88200U);
    ASSERT_EQ(converted.samples.size(), 88201U);
    EXPECT_TRUE(
        std::equal(direct.samples.begin(), direct.samples.end(), converted.samples.begin()));
    EXPECT_EQ(converted.samples.back(), 0.0);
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
    expected.push_back(0.0);
    EXPECT_EQ(readSequenceValues(folder / "again.yt"), expected);
}

TEST(ConvertTest, ResamplesToTheRequestedRate) {
    const TemporaryFolder folder;
    writeSequenceValues(folder / "tone.yt", std::vector<double>(44100, 0.25));
    ASSERT_EQ(
        runYammle(folder.path, {"convert", "tone.yt", "tone.flac", "--rate", "22050"}).exitCode, 0);
    const AudioFileContent audio = readAudioFile(folder / "tone.flac");
    EXPECT_EQ(audio.sampleRateHz, 22050);
    EXPECT_EQ(audio.samples.size(), 22050U); // 44099 played samples at half the rate
    EXPECT_NEAR(audio.samples[11025], 0.25, 1e-3);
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
    writeSequenceValues(folder / "loud.yt", {0.5, 1.5, -2.0, 1.0000001, -0.25});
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
    const double rms = std::sqrt((44097 * 0.25 + 2.25 + 1.5625 + 1.0) / 44100.0);
    char rmsText[64];
    std::snprintf(rmsText, sizeof rmsText, "rms: %.6f (%.2f dBFS)\n", rms, 20 * std::log10(rms));
    const std::string levels = std::string("file: probe.bin\n"
                                           "samples: 44100\n"
                                           "duration: 1000 ms\n"
                                           "peak: 1.500000 (3.52 dBFS)\n") +
                               rmsText + "beyond ±1: 2\n";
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

TEST(InfoTest, FileShorterThanOneSampleIsSilent) {
    const TemporaryFolder folder;
    writeBytes(folder / "tiny.yt", "abc");
    const RunResult run = runYammle(folder.path, {"info", "tiny.yt"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "file: tiny.yt\nsamples: 0\nduration: 0 ms\npeak: 0 (silent)\n"
                       "rms: 0 (silent)\nbeyond ±1: 0\nloudness: silent\n"
                       "loudness range: 0.00 LU\ntrue peak: silent\n");
}

} // namespace

} // namespace yammle
