// Loudness targets: files normalised to an integrated loudness, measured again from the file
// both by yammle info and directly with libebur128; the true peak stays at or under -1 dBTP.
#include "CliRunner.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <sstream>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Runs the yammle command line in temporary folders to render or convert sounds with --loudness,
// then checks loudness, true peak, exit code and stderr. measureFile yields both figures for one
// file in a Measured, while infoValue picks a single figure out of a printed report, so the
// program's own meter is held against an independent one. Files within 0.5 of the target count as
// having reached it; where the peak ceiling wins, the tests expect a peak just under it and a note
// instead. Each test makes its own input first, and the later commands in it read those files by
// name.
struct Measured {
    double integratedLufs = 0.0;
    double truePeakDbtp = 0.0;
};

// The file's samples at its own rate, measured without any of the program's code.
Measured measureFile(const std::filesystem::path& path) {
    const AudioFileContent content = readAudioFile(path);
    // One channel makes a frame the same as a sample, which is why samples.size() can be passed as
    // the frame count below. The checks here are EXPECT, not ASSERT, because a gtest ASSERT cannot
    // be used in a function that returns a value.
    EXPECT_EQ(content.channels, 1);
    // Each later query needs its mode requested here: MODE_I for the integrated loudness,
    // MODE_TRUE_PEAK for the oversampled peak.
    ebur128_state* state = ebur128_init(1, static_cast<unsigned long>(content.sampleRateHz),
                                        EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    EXPECT_EQ(ebur128_add_frames_double(state, content.samples.data(), content.samples.size()),
              EBUR128_SUCCESS);
    Measured measured;
    double truePeak = 0.0;
    EXPECT_EQ(ebur128_loudness_global(state, &measured.integratedLufs), EBUR128_SUCCESS);
    EXPECT_EQ(ebur128_true_peak(state, 0, &truePeak), EBUR128_SUCCESS);
    ebur128_destroy(&state);
    // libebur128 gives the peak as a linear amplitude, so it is turned into decibels: 1.0 gives 0
    // dBTP, and about 0.891 gives the ceiling of -1.
    measured.truePeakDbtp = 20.0 * std::log10(truePeak);
    return measured;
}

// The number on the line "NAME: VALUE UNIT" of yammle info's report.
double infoValue(const std::string& report, const std::string& name) {
    // The leading line break ties the name to the start of a line, so "peak" would not match
    // inside "true peak". It also means that the report's first line cannot be found.
    const size_t start = report.find("\n" + name + ": ");
    EXPECT_NE(start, std::string::npos) << report;
    // The 3 covers the line break, the colon and the space: for "loudness" the number starts 8 + 3
    // = 11 characters after start.
    std::istringstream line(report.substr(start + name.size() + 3));
    double value = 0.0;
    // Reading stops at the unit. A word such as "silent" in place of the number gives 0, which
    // fails both the target and the ceiling checks of the callers.
    line >> value;
    return value;
}

// Must agree with the "-16" passed to --loudness in the test below.
constexpr double TARGET_LUFS = -16.0;

// File number index of a batch of fewer than ten: "out.wav" gives "out-1.wav".
std::string batchName(const std::string& output, int index) {
    const std::filesystem::path path(output);
    return path.stem().string() + "-" + std::to_string(index) + path.extension().string();
}

TEST(LoudnessTest, VoicesWithAndWithoutDistortReachTheTargetUnderTheTruePeakCeiling) {
    const std::vector<std::vector<std::string>> renders = {
        {"--voice", "shopkeeper"},
        {"--voice", "child", "--rate", "48000", "--format", "pcm24"},
        {"--voice", "radio-voice"}, // with Distort and Filter
        {"--voice", "robot", "--rate", "48000"},
        {"--voice", "small-creature", "--distort"},
        {"--voice", "ghost", "--rate", "22050"},
        {"--voice", "alien", "--distort", "--format", "float"},
        {"--distort", "--segments", "60"},
    };
    for (const std::string output : {"out.wav", "out.flac"}) {
        for (const std::vector<std::string>& options : renders) {
            SCOPED_TRACE(output + " " + ::testing::PrintToString(options));
            // FLAC holds integer samples only, so the float render is tried as WAV alone. The test
            // looks at the last option, so "float" has to stay at the end of its list.
            if (output == "out.flac" && options.back() == "float") {
                continue;
            }
            const TemporaryFolder folder;
            std::vector<std::string> arguments = {"render",     "--seed", "3",       "-o", output,
                                                  "--loudness", "-16",    "--count", "2"};
            arguments.insert(arguments.end(), options.begin(), options.end());
            const RunResult run = runYammle(folder.path, arguments);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            // Empty stderr shows that no render had its gain lowered by the peak ceiling, so the
            // full target can be demanded of both files.
            EXPECT_EQ(run.err, "");
            for (const std::string& name : {batchName(output, 1), batchName(output, 2)}) {
                const Measured measured = measureFile(folder / name);
                EXPECT_NEAR(measured.integratedLufs, TARGET_LUFS, 0.5) << name;
                EXPECT_LE(measured.truePeakDbtp, -1.0) << name;
                const RunResult info = runYammle(folder.path, {"info", name});
                ASSERT_EQ(info.exitCode, 0) << info.err;
                EXPECT_NEAR(infoValue(info.out, "loudness"), TARGET_LUFS, 0.5) << info.out;
                EXPECT_LE(infoValue(info.out, "true peak"), -1.0) << info.out;
            }
        }
    }
}

// A target of -6 LUFS is loud enough that the ceiling decides the gain for all three files.
TEST(LoudnessTest, PeakCeilingLowersTheGainAndSaysSoOncePerBatch) {
    const TemporaryFolder folder;
    const RunResult run = runYammle(folder.path, {"render", "--seed", "8", "--count", "3",
                                                  "--loudness", "-6", "-o", "loud.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One line break for three files: the note is given once, not per file.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("yammle: note: at -6.0 LUFS the true peak would exceed -1 dBTP"),
              std::string::npos)
        << run.err;
    for (int index = 1; index <= 3; ++index) {
        const Measured measured = measureFile(folder / batchName("loud.wav", index));
        // More than 0.5 below the target, so the miss is beyond the tolerance used elsewhere.
        EXPECT_LT(measured.integratedLufs, -6.5);
        EXPECT_LE(measured.truePeakDbtp, -1.0);
        // Together with the check above, this puts the peak between -1.1 and -1.0 dBTP: the gain
        // was lowered as far as the ceiling demands and hardly further.
        EXPECT_GT(measured.truePeakDbtp, -1.1);
    }
}

TEST(LoudnessTest, ConvertNormalisesTooAndSequenceFilesAreNeverNormalised) {
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "21", "-o", "plain.yt"}).exitCode, 0);
    ASSERT_EQ(runYammle(folder.path,
                        {"render", "--seed", "21", "--loudness", "-23.5", "-o", "direct.flac"})
                  .exitCode,
              0);
    // The same seed reaches the target by two routes: normalised while rendering, and normalised
    // from a plain sequence file.
    const RunResult convert =
        runYammle(folder.path, {"convert", "plain.yt", "converted.flac", "--loudness", "-23.5"});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_NEAR(measureFile(folder / "direct.flac").integratedLufs, -23.5, 0.5);
    EXPECT_NEAR(measureFile(folder / "converted.flac").integratedLufs, -23.5, 0.5);

    // A file read back and normalised again keeps its loudness.
    ASSERT_EQ(runYammle(folder.path, {"convert", "direct.flac", "again.wav", "--loudness", "-23.5"})
                  .exitCode,
              0);
    EXPECT_NEAR(measureFile(folder / "again.wav").integratedLufs, -23.5, 0.5);

    // -61 and -4.9 lie just outside the range of -60 to -5. -1e1 is -10 and would be inside it,
    // but is refused for its exponent notation.
    const struct {
        std::vector<std::string> arguments;
        std::string expectedText;
    } refused[] = {
        {{"render", "-o", "x.yt", "--loudness", "-16"}, "--loudness applies to .wav, .flac and"},
        {{"convert", "plain.yt", "x.yt", "--loudness", "-16"}, "not to .yt"},
        {{"render", "-o", "x.wav", "--loudness", "-61"},
         "--loudness must be a number from -60 to -5"},
        {{"render", "-o", "x.wav", "--loudness", "-4.9"}, "not \"-4.9\""},
        {{"render", "-o", "x.wav", "--loudness=-1e1"}, "not \"-1e1\""},
        {{"render", "-o", "x.wav", "--loudness", "nan"}, "not \"nan\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.expectedText);
        const RunResult run = runYammle(folder.path, c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.expectedText), std::string::npos) << run.err;
        // A refusal must come before any output is created.
        EXPECT_FALSE(std::filesystem::exists(folder / "x.yt"));
        EXPECT_FALSE(std::filesystem::exists(folder / "x.wav"));
    }
}

// A sound too quiet for any gating block to pass the absolute gate (-70 LUFS) used to be left
// as it was without a word; it now reaches the target, or the true-peak ceiling with its note.
// Silence is left as it is, and said so.
TEST(LoudnessTest, QuietInputReachesTheTargetAndSilenceIsLeftWithANote) {
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "9", "-o", "plain.yt"}).exitCode, 0);
    std::vector<double> values = readSequenceValues(folder / "plain.yt");
    double peak = 0.0;
    for (const double value : values) {
        // The largest magnitude on either side of zero; the scaling below divides by it, so the
        // render must not be silent.
        peak = std::max(peak, std::fabs(value));
    }
    for (double& value : values) {
        // Brings the peak to -66 dB, an amplitude of about 0.0005, without changing the shape of
        // the sound.
        value *= std::pow(10.0, -66.0 / 20.0) / peak;
    }
    writeSequenceValues(folder / "quiet.yt", values);
    // A sequence file ends with one value that is not a sample, so 44101 zeros read back as 44100
    // samples.
    writeSequenceValues(folder / "silent.yt", std::vector<double>(44101, 0.0));

    const RunResult quiet = runYammle(folder.path, {"info", "quiet.yt"});
    // The report says "silent" although the samples are not zero, which confirms that the input is
    // under the gate before it is converted.
    EXPECT_NE(quiet.out.find("\nloudness: silent\n"), std::string::npos) << quiet.out;

    const RunResult reached =
        runYammle(folder.path, {"convert", "quiet.yt", "reached.flac", "--loudness", "-30"});
    ASSERT_EQ(reached.exitCode, 0);
    EXPECT_EQ(reached.err, "");
    EXPECT_NEAR(measureFile(folder / "reached.flac").integratedLufs, -30.0, 0.5);

    // From a peak of -66 dB the ceiling leaves about 65 dB of gain, while a sound under -70 LUFS
    // needs at least that much to reach -5, so here the ceiling wins.
    const RunResult limited =
        runYammle(folder.path, {"convert", "quiet.yt", "limited.wav", "--loudness", "-5"});
    ASSERT_EQ(limited.exitCode, 0);
    EXPECT_NE(limited.err.find("yammle: note: at -5.0 LUFS the true peak would exceed -1 dBTP"),
              std::string::npos)
        << limited.err;
    const Measured atCeiling = measureFile(folder / "limited.wav");
    EXPECT_LE(atCeiling.truePeakDbtp, -1.0);
    EXPECT_GT(atCeiling.truePeakDbtp, -1.1);

    const RunResult silent =
        runYammle(folder.path, {"convert", "silent.yt", "silent.wav", "--loudness", "-16"});
    EXPECT_EQ(silent.exitCode, 0);
    EXPECT_EQ(silent.err,
              "yammle: note: silent.wav holds nothing to measure (silence, or a true "
              "peak under -80 dBTP): it was left as it is, not brought to -16.0 LUFS\n");
    // Exact equality: no gain, offset or noise may have touched the zeros.
    EXPECT_EQ(readAudioFile(folder / "silent.wav").samples, std::vector<double>(44100, 0.0));
}

} // namespace

} // namespace yammle
