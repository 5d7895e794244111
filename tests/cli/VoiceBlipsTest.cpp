// `yammle say --blips` and `yammle voice blips`: blips heard apart at the rate asked, one file
// per letter group that sounds as say's blip of its letter, no file replaced, and clear refusals.
#include "CliRunner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The user's voice folder lies inside the test's folder, so no real one is read.
RunEnvironment userVoicesIn(const TemporaryFolder& folder) {
    return RunEnvironment{{{"XDG_DATA_HOME", (folder / "data").string()}}, {}};
}

const std::vector<std::string> GROUPS = {"a", "e", "i", "o", "u", "ay"};
const std::vector<std::string> GROUP_LETTERS = {"a", "e", "i", "o", "u", "y"};

// Each file is the blip of its group's letter as say reads it in blips: a letter's slot starts
// on the grid, so the blip is the first samples of say's line, and silence follows it.
TEST(VoiceBlipsTest, EachFileIsTheBlipOfItsLetter) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    const RunResult run =
        runYammle(folder.path, {"voice", "blips", "child", "-o", "blips/child"}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (size_t g = 0; g < GROUPS.size(); ++g) {
        SCOPED_TRACE(GROUPS[g]);
        const AudioFileContent blip =
            readAudioFile(folder / "blips/child" / ("blip-" + GROUPS[g] + ".wav"));
        ASSERT_EQ(blip.channels, 1);
        EXPECT_EQ(blip.sampleRateHz, 44100);
        ASSERT_GE(blip.samples.size(), 441u);
        EXPECT_LE(blip.samples.size(), 1470u);
        const std::string said = "said-" + GROUPS[g] + ".wav";
        const RunResult say = runYammle(
            folder.path, {"say", "--blips", "--voice", "child", GROUP_LETTERS[g], "-o", said},
            environment);
        ASSERT_EQ(say.exitCode, 0) << say.err;
        const std::vector<double> line = readAudioFile(folder / said).samples;
        ASSERT_GT(line.size(), blip.samples.size());
        EXPECT_TRUE(std::equal(blip.samples.begin(), blip.samples.end(), line.begin()));
        EXPECT_TRUE(std::all_of(line.begin() + static_cast<std::ptrdiff_t>(blip.samples.size()),
                                line.end(), [](double s) { return s == 0.0; }));
    }
}

TEST(VoiceBlipsTest, ReplacesNoFileAndRefusesAnUnknownVoice) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    std::filesystem::create_directories(folder / "out");
    writeBytes(folder / "out/blip-e.wav", "mine");
    const RunResult kept =
        runYammle(folder.path, {"voice", "blips", "robot", "-o", "out"}, environment);
    EXPECT_EQ(kept.exitCode, 2);
    EXPECT_NE(kept.err.find("out/blip-e.wav already exists"), std::string::npos) << kept.err;
    EXPECT_EQ(readBytes(folder / "out/blip-e.wav"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder / "out/blip-a.wav"));

    const RunResult unknown =
        runYammle(folder.path, {"voice", "blips", "no-such-voice", "-o", "new"}, environment);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no voice named \"no-such-voice\""), std::string::npos)
        << unknown.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "new"));
}

// --blips-cps sets the blips' clock: two letters take two slots; it needs --blips and a rate
// in range.
TEST(VoiceBlipsTest, SayReadsInBlipsAtTheRateAsked) {
    const TemporaryFolder folder;
    const RunResult run =
        runYammle(folder.path, {"say", "--blips", "--blips-cps", "20", "ab", "--format", "float",
                                "-o", "ab.wav", "--timings", "ab.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readAudioFile(folder / "ab.wav").samples.size(), 2u * 2205u);
    // The timeline gives the rate, which the line's seed needs to make it again.
    const auto timeline = nlohmann::json::parse(readBytes(folder / "ab.json"));
    EXPECT_EQ(timeline["lines"][0]["blipsPerSecond"], 20.0);
    ASSERT_EQ(
        runYammle(folder.path, {"say", "ab", "-o", "said.wav", "--timings", "said.json"}).exitCode,
        0);
    EXPECT_FALSE(nlohmann::json::parse(readBytes(folder / "said.json"))["lines"][0].contains(
        "blipsPerSecond"));
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"say", "--blips-cps", "20", "ab", "-o", "x.wav"},
          std::vector<std::string>{"say", "--blips", "--blips-cps", "51", "ab", "-o", "x.wav"}}) {
        const RunResult refused = runYammle(folder.path, bad);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("--blips"), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "x.wav"));
    }
}

} // namespace

} // namespace yammle
