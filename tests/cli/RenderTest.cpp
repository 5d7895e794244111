// The render subcommand end to end: determinism, file contents, formats, batches and rates.
#include "CliRunner.h"
#include "sequence/BabbleSeeds.h"
#include "support/ReferencePlanning.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sndfile.h>
#include <sstream>

#include <gtest/gtest.h>

namespace yammle {

namespace {

double largestDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = 0.0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    }
    return largest;
}

GeneratorSettings withAllEffects() {
    GeneratorSettings settings;
    settings.distortOn = settings.filterOn = settings.metallicOn = 1;
    settings.chorusOn = settings.wobbleOn = 1;
    return settings;
}

const std::vector<std::string> ALL_EFFECTS = {"--distort", "--filter", "--metallic", "--chorus",
                                              "--wobble"};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RenderTest, SameSeedGivesIdenticalFilesAndDifferentSeedsDiffer) {
    const TemporaryFolder folder;
    for (const auto& [name, seed] : std::vector<std::pair<std::string, std::string>>{
             {"a.wav", "7"}, {"b.wav", "7"}, {"c.wav", "8"}, {"a.yt", "7"}, {"b.yt", "7"}}) {
        ASSERT_EQ(runYammle(folder.path, {"render", "--seed", seed, "-o", name}).exitCode, 0);
    }
    EXPECT_EQ(readBytes(folder / "a.wav"), readBytes(folder / "b.wav"));
    EXPECT_NE(readBytes(folder / "a.wav"), readBytes(folder / "c.wav"));
    EXPECT_EQ(readBytes(folder / "a.yt"), readBytes(folder / "b.yt"));
}

TEST(RenderTest, WithoutSeedPrintsTheRandomSeedWhichReproducesTheFile) {
    const TemporaryFolder folder;
    const RunResult first = runYammle(folder.path, {"render", "--duration", "300", "-o", "a.yt"});
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.err.rfind("seed: ", 0), 0U) << first.err;
    const std::string seed = first.err.substr(6, first.err.find('\n') - 6);

    const RunResult again =
        runYammle(folder.path, {"render", "--duration", "300", "--seed", seed, "-o", "b.yt"});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(readBytes(folder / "a.yt"), readBytes(folder / "b.yt"));
}

// The sequence file is what Save writes right after the planning: every element of the
// SequenceBuffer, the trailing one included, 8 × (totalSamples + 1) bytes.
TEST(RenderTest, SequenceFileHoldsTheWholeBufferOfThePlanning) {
    struct Case {
        std::vector<std::string> options;
        GeneratorSettings settings;
        int32_t expectedTotalSamples;
    };
    GeneratorSettings shortOneSegment;
    shortOneSegment.durationMs = 205;
    shortOneSegment.segmentCountSetting = 0;
    GeneratorSettings effects = withAllEffects();
    effects.freqFromHz = 300;
    effects.freqToHz = 300;
    const std::vector<Case> cases = {
        {{}, GeneratorSettings{}, 88200},
        {{"--duration", "205", "--segments", "0"}, shortOneSegment, 9040},
        {concat({"--freq-from", "300", "--freq-to", "300"}, ALL_EFFECTS), effects, 88200},
    };
    const TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        ASSERT_EQ(runYammle(folder.path, concat({"render", "--seed", "3", "-o", "s.yt"}, c.options))
                      .exitCode,
                  0);
        const std::vector<double> values = readSequenceValues(folder / "s.yt");
        const ReferenceRun reference = planInProcess(3, c.settings, 1);
        EXPECT_EQ(readBytes(folder / "s.yt").size(), 8U * (c.expectedTotalSamples + 1));
        EXPECT_EQ(values, reference.state.sequenceBuffer);
    }
}

struct AudioCase {
    std::string name;
    std::vector<std::string> options;
    int expectedFormat;
    double tolerance; // one step of the sample format
};

void PrintTo(const AudioCase& c, std::ostream* os) {
    *os << c.name;
}

class StandardAudioTest : public ::testing::TestWithParam<AudioCase> {};

// A standard audio file holds the played samples (not the trailing element) of the sequence
// file of the same seed, within one step of its sample format.
TEST_P(StandardAudioTest, ReadsBackAsTheSequenceOfTheSameSeed) {
    const AudioCase& c = GetParam();
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "12", "-o", "s.yt"}).exitCode, 0);
    const RunResult run =
        runYammle(folder.path, concat({"render", "--seed", "12", "-o", c.name}, c.options));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    std::vector<double> sequence = readSequenceValues(folder / "s.yt");
    sequence.pop_back();
    const AudioFileContent audio = readAudioFile(folder / c.name);
    EXPECT_EQ(audio.format, c.expectedFormat);
    EXPECT_EQ(audio.sampleRateHz, 44100);
    EXPECT_EQ(audio.channels, 1);
    ASSERT_EQ(audio.samples.size(), sequence.size());
    EXPECT_LE(largestDifference(audio.samples, sequence), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StandardAudioTest,
    ::testing::Values(
        AudioCase{"pcm16.wav", {}, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0 / 32768},
        AudioCase{
            "pcm24.wav", {"--format", "pcm24"}, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1.0 / 8388608},
        AudioCase{"float.wav", {"--format", "float"}, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1e-7},
        AudioCase{"pcm16.flac", {}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0 / 32768},
        AudioCase{
            "pcm24.flac", {"--format", "pcm24"}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1.0 / 8388608},
        AudioCase{"UPPER.WAV", {}, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0 / 32768},
        // Vorbis is lossy: only the gross shape is checked.
        AudioCase{"lossy.ogg", {}, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.25}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST(RenderTest, BatchFilesAreNumberedZeroPaddedToTheDigitsOfTheCount) {
    struct Case {
        std::string count;
        std::vector<std::string> expected;
    };
    std::vector<std::string> fifty;
    for (int i = 1; i <= 50; ++i) {
        fifty.push_back((i < 10 ? "voice-0" : "voice-") + std::to_string(i) + ".yt");
    }
    const std::vector<Case> cases = {
        {"1", {"voice.yt"}},
        {"5", {"voice-1.yt", "voice-2.yt", "voice-3.yt", "voice-4.yt", "voice-5.yt"}},
        {"50", fifty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--count " + c.count);
        const TemporaryFolder folder;
        ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "1", "--duration", "200", "--count",
                                          c.count, "-o", "voice.yt"})
                      .exitCode,
                  0);
        EXPECT_EQ(folder.fileNames(), c.expected);
    }
}

// Each file of a batch is a fresh start's planning with its own seed, which the timings give and
// from which a lone render makes that file again. Settings that cannot be met make the planner
// shorten some sequences; a shortening holds for its own sequence only.
TEST(RenderTest, EachFileOfABatchIsTheLoneRenderOfItsOwnSeed) {
    const TemporaryFolder folder;
    const std::vector<std::string> criteria = {"--segments", "100", "--min-segment", "65"};
    std::vector<std::string> batch = {"render",    "--seed", "4",  "--count", "3",
                                      "--timings", "t.json", "-o", "k.yt"};
    batch.insert(batch.end(), criteria.begin(), criteria.end());
    const RunResult run = runYammle(folder.path, batch);
    ASSERT_EQ(run.exitCode, 0);

    GeneratorSettings settings;
    settings.segmentCountSetting = 100;
    settings.minSegmentPercent = 65;
    const auto timings = nlohmann::json::parse(readBytes(folder / "t.json"));
    std::ostringstream expectedMessages;
    bool shortened = false;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const std::string name = "k-" + std::to_string(k) + ".yt";
        const uint32_t seed = timings["sequences"][k - 1]["seed"];
        EXPECT_EQ(seed, babbleSeed(4, k));
        const ReferenceRun lone = planInProcess(seed, settings, 1);
        EXPECT_EQ(readSequenceValues(folder / name), lone.state.sequenceBuffer);
        std::vector<std::string> again = {"render", "--seed", std::to_string(seed), "-o",
                                          "again.yt"};
        again.insert(again.end(), criteria.begin(), criteria.end());
        ASSERT_EQ(runYammle(folder.path, again).exitCode, 0);
        EXPECT_EQ(readBytes(folder / "again.yt"), readBytes(folder / name));
        // Every sequence starts from the requested 2000 ms and each shortening is told.
        if (lone.totalSamples[0] < 88200) {
            shortened = true;
            expectedMessages << "yammle: the segment criteria could not be met; sequence " << k
                             << " was shortened to " << lone.state.settings.durationMs << " ms\n";
        }
    }
    EXPECT_TRUE(shortened) << "the settings no longer force a shortening";
    EXPECT_EQ(run.err, expectedMessages.str());
}

TEST(RenderTest, RateSetsTheLengthAndRateOfStandardAudio) {
    struct Case {
        std::string rate;
        std::string duration;
        size_t expectedSamples; // the played length scaled to the rate, rounded
    };
    const std::vector<Case> cases = {
        {"22050", "2000", 44100},
        {"48000", "2000", 96000},
        {"48000", "205", 9839}, // 9040 × 48000 / 44100 = 9839.46
        {"44100", "205", 9040},
    };
    const TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate + " Hz, " + c.duration + " ms");
        ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "2", "--duration", c.duration,
                                          "--rate", c.rate, "-o", "r.wav"})
                      .exitCode,
                  0);
        const AudioFileContent audio = readAudioFile(folder / "r.wav");
        EXPECT_EQ(std::to_string(audio.sampleRateHz), c.rate);
        EXPECT_EQ(audio.samples.size(), c.expectedSamples);
    }
}

// Seed 1 with the default settings, recorded from this implementation after looking at its
// spectrogram: five vowel-like segments at 103.8, 174.6, 82.41, 146.8 and 293.7 Hz with clear
// formant bands, joined at 0.60, 0.78, 1.26 and 1.44 s. The tolerance of 1e-9 only allows
// for last-digit differences of the maths library, the vector sine of the source wave among
// them (within 1e-12 of the C library's); a change to synthesis fails it.
constexpr double GOLDEN_RMS = 0.1635510799302042;
const std::vector<std::pair<size_t, double>> GOLDEN_SAMPLES = {
    {1000, 0.011528061071920859},   {20000, -0.052038932025256134}, {44100, -0.09801851043270762},
    {70000, -0.059228179701952544}, {88199, -0.00404443031554742},
};

TEST(RenderTest, GoldenRenderOfSeedOne) {
    constexpr double TOLERANCE = 1e-9;
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "1", "-o", "golden.yt"}).exitCode, 0);
    const std::vector<double> values = readSequenceValues(folder / "golden.yt");
    ASSERT_EQ(values.size(), 88201U);

    double sumOfSquares = 0.0;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        sumOfSquares += values[i] * values[i];
    }
    EXPECT_NEAR(std::sqrt(sumOfSquares / 88200.0), GOLDEN_RMS, TOLERANCE);
    for (const auto& [index, expected] : GOLDEN_SAMPLES) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(values[index], expected, TOLERANCE);
    }
    EXPECT_EQ(values.back(), 0.0);
}

} // namespace

} // namespace yammle
