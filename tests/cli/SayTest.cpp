// The say subcommand end to end: the same line gives the same file, the timeline and the
// mouth cues match the sound, and bad text is refused before anything is written.
#include "CliRunner.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

using Json = nlohmann::json;

// Same line, same file; a batch of lines gives each line the file it gets alone, with every
// effect allowed too (later lines read what earlier ones computed); one letter or a seed
// changes it.
TEST(SayTest, TheSameLineAlwaysSoundsTheSame) {
    const TemporaryFolder folder;
    const auto say = [&](std::vector<std::string> arguments) {
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    };
    say({"say", "Hello there, friend!", "-o", "a.wav"});
    say({"say", "Hello there, friend!", "-o", "again.wav"});
    writeBytes(folder / "lines.txt", "Where to?\n\n   \nHello there, friend!\r\n");
    say({"say", "--lines", "lines.txt", "-o", "batch.wav"});
    const std::vector<std::string> effects = {
        "--wobble", "--chorus", "--filter", "--metallic", "--distort", "--chorus-amount", "12"};
    const auto withEffects = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), effects.begin(), effects.end());
        return arguments;
    };
    say(withEffects({"say", "Hello there, friend!", "-o", "effects.wav"}));
    say(withEffects({"say", "--lines", "lines.txt", "-o", "effects-batch.wav"}));
    say({"say", "Hello there, friend?", "-o", "letter.wav"});
    say({"say", "Hello there, friend!", "--seed", "5", "-o", "seeded.wav"});
    say({"say", "Hello there, friend!", "--seed", "5", "-o", "seeded-again.wav"});

    EXPECT_EQ(
        folder.fileNames(),
        (std::vector<std::string>{"a.wav", "again.wav", "batch-1.wav", "batch-2.wav",
                                  "effects-batch-1.wav", "effects-batch-2.wav", "effects.wav",
                                  "letter.wav", "lines.txt", "seeded-again.wav", "seeded.wav"}));
    const std::string line = readBytes(folder / "a.wav");
    EXPECT_EQ(readBytes(folder / "again.wav"), line);
    EXPECT_EQ(readBytes(folder / "batch-2.wav"), line);
    EXPECT_EQ(readBytes(folder / "effects-batch-2.wav"), readBytes(folder / "effects.wav"));
    EXPECT_NE(readBytes(folder / "effects.wav"), line);
    EXPECT_NE(readBytes(folder / "letter.wav"), line);
    EXPECT_NE(readBytes(folder / "seeded.wav"), line);
    EXPECT_EQ(readBytes(folder / "seeded-again.wav"), readBytes(folder / "seeded.wav"));
}

// Every character is revealed, never earlier than the one before; the sound is silent over
// every pause of the timeline; the mouth cues in JSON and TSV say the same, none of them empty,
// and cover the file to its exact length.
TEST(SayTest, TimelineAndMouthCuesMatchTheSound) {
    const TemporaryFolder folder;
    const std::string text = "Wait... is it you? ¡Sí, señor!";
    const RunResult run =
        runYammle(folder.path, {"say", text, "-o", "line.wav", "--format", "float", "--timings",
                                "line.json", "--mouth-cues", "cues.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(runYammle(folder.path, {"say", text, "-o", "same.wav", "--mouth-cues", "cues.tsv"})
                  .exitCode,
              0);

    const Json timeline = Json::parse(readBytes(folder / "line.json"));
    const Json& line = timeline["lines"][0];
    EXPECT_EQ(line["text"], text);
    const std::vector<double> samples = readAudioFile(folder / "line.wav").samples;
    ASSERT_EQ(samples.size(), line["totalSamples"].get<size_t>());

    const Json& characters = line["characters"];
    ASSERT_EQ(characters.size(), 30U); // code points, not bytes
    int64_t previous = 0;
    for (const Json& character : characters) {
        EXPECT_GE(character["sample"].get<int64_t>(), previous);
        previous = character["sample"];
    }
    EXPECT_LE(previous, line["totalSamples"].get<int64_t>());
    for (const Json& pause : line["pauses"]) {
        const auto first = pause["firstSample"].get<size_t>();
        const auto length = pause["length"].get<size_t>();
        EXPECT_TRUE(std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                samples.begin() + static_cast<std::ptrdiff_t>(first + length),
                                [](double sample) { return sample == 0.0; }))
            << pause.dump();
    }

    const Json cues = Json::parse(readBytes(folder / "cues.json"));
    EXPECT_EQ(cues["metadata"]["soundFile"], "line.wav");
    std::istringstream tsv(readBytes(folder / "cues.tsv"));
    double end = 0.0;
    for (const Json& cue : cues["mouthCues"]) {
        std::string start;
        std::string shape;
        ASSERT_TRUE(std::getline(tsv, start, '\t') && std::getline(tsv, shape));
        EXPECT_DOUBLE_EQ(std::stod(start), cue["start"].get<double>());
        EXPECT_EQ(shape, cue["value"]);
        EXPECT_DOUBLE_EQ(cue["start"].get<double>(), end);
        EXPECT_GT(cue["end"].get<double>(), cue["start"].get<double>()) << cue.dump();
        end = cue["end"];
    }
    // The last line of the TSV is the end, the sound's exact length, and nothing follows it.
    std::string lastStart;
    std::string lastShape;
    ASSERT_TRUE(std::getline(tsv, lastStart, '\t') && std::getline(tsv, lastShape));
    EXPECT_EQ(std::stod(lastStart), static_cast<double>(samples.size()) / 44100.0);
    EXPECT_FALSE(std::getline(tsv, lastShape));
    EXPECT_EQ(end, cues["metadata"]["duration"].get<double>());
    EXPECT_EQ(end, static_cast<double>(samples.size()) / 44100.0);
}

// A voice says how fast it speaks and how long it pauses; --syllable-rate overrides its rate.
TEST(SayTest, AVoiceSetsTheRhythm) {
    const TemporaryFolder folder;
    writeBytes(folder / "slow.json", R"({"name": "slow", "freqFromHz": 90, "freqToHz": 120,
                                         "syllablesPerSecond": 2.5, "longPauseMs": 900})");
    const auto timeline = [&](const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"say", "Go. Now.", "--voice",   "slow.json",
                                              "-o",  "x.wav",    "--timings", "x.json"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Json::parse(readBytes(folder / "x.json"))["lines"][0];
    };
    const Json slow = timeline({});
    EXPECT_EQ(slow["syllablesPerSecond"], 2.5);
    EXPECT_EQ(slow["settings"]["freqToHz"], 120);
    EXPECT_EQ(slow["pauses"][0]["length"], 39690); // 900 ms
    for (const Json& syllable : slow["syllables"]) {
        EXPECT_GE(syllable["length"].get<int>(), 44100 / 2.5 * 0.8 - 1);
    }
    EXPECT_EQ(timeline({"--syllable-rate", "10"})["syllablesPerSecond"], 10.0);
}

// A UTF-8 byte-order mark before the text, as some editors write one, is no letter: the first
// character revealed is the text's first letter, and the sound is the one of the text alone.
TEST(SayTest, AByteOrderMarkIsNeitherSpokenNorRevealed) {
    const TemporaryFolder folder;
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    writeBytes(folder / "marked.txt", byteOrderMark + "Hello there.\nBye.\n");
    writeBytes(folder / "plain.txt", "Hello there.\nBye.\n");
    const std::vector<std::string> runs[] = {
        {"say", "--lines", "marked.txt", "-o", "marked.wav", "--timings", "marked.json"},
        {"say", "--lines", "plain.txt", "-o", "plain.wav"},
        {"say", byteOrderMark + "Hello there.", "-o", "text.wav", "--timings", "text.json"},
    };
    for (const std::vector<std::string>& arguments : runs) {
        const RunResult run = runYammle(folder.path, arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    for (const char* timings : {"marked.json", "text.json"}) {
        SCOPED_TRACE(timings);
        const Json line = Json::parse(readBytes(folder / timings))["lines"][0];
        EXPECT_EQ(line["text"], "Hello there.");
        EXPECT_EQ(line["characters"].size(), 12U);
        EXPECT_EQ(line["characters"][0]["text"], "H");
    }
    EXPECT_EQ(readBytes(folder / "marked-1.wav"), readBytes(folder / "plain-1.wav"));
    EXPECT_EQ(readBytes(folder / "text.wav"), readBytes(folder / "plain-1.wav"));
}

// A TEXT that starts with '-' is taken for an option unless -- comes before it; the message
// says so, and options may follow the text as they may follow any other.
TEST(SayTest, ATextThatStartsWithADashFollowsTwoDashes) {
    const TemporaryFolder folder;
    const RunResult refused = runYammle(folder.path, {"say", "-dash first", "-o", "x.wav"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("to speak a text that starts with '-', put -- before it: yammle "
                               "say -- \"-dash first\""),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    // With a TEXT given, an argument starting with '-' is a mistyped option.
    const RunResult mistyped = runYammle(folder.path, {"say", "hi", "--speling", "-o", "x.wav"});
    EXPECT_EQ(mistyped.exitCode, 2);
    EXPECT_EQ(mistyped.err.find("put --"), std::string::npos) << mistyped.err;
    EXPECT_TRUE(folder.fileNames().empty());

    const std::vector<std::string> accepted[] = {
        {"say", "--", "-dash first", "-o", "a.wav", "--timings", "a.json"},
        {"say", "-o", "b.wav", "--timings", "b.json", "--", "-dash first"},
    };
    for (const std::vector<std::string>& arguments : accepted) {
        const RunResult run = runYammle(folder.path, arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const Json line = Json::parse(readBytes(folder / "a.json"))["lines"][0];
    EXPECT_EQ(line["text"], "-dash first");
    EXPECT_EQ(line["characters"][0]["text"], "-");
    EXPECT_EQ(readBytes(folder / "a.wav"), readBytes(folder / "b.wav"));
}

struct BadSay {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
};

TEST(SayTest, BadTextIsRefusedAndNothingIsWritten) {
    const BadSay cases[] = {
        {"empty text", {"say", "", "-o", "x.wav"}, 2, "needs some text"},
        {"only whitespace", {"say", " \t ", "-o", "x.wav"}, 2, "needs some text"},
        {"nothing to speak", {"say", "[b] {/i}", "-o", "x.wav"}, 2, "nothing to speak"},
        {"a tag out of range",
         {"say", "a {pause=20000} b", "-o", "x.wav"},
         2,
         "TEXT: the tag {pause=20000} needs a length from 0 to 10000 ms"},
        {"a tag that is no number",
         {"say", "a {rate=fast}b", "-o", "x.wav"},
         2,
         "the tag {rate=fast} needs a syllable rate from 1 to 12"},
        {"invalid UTF-8", {"say", "ab\xC3(", "-o", "x.wav"}, 2, "not valid UTF-8 (byte 2)"},
        {"invalid UTF-8 in a lines file",
         {"say", "--lines", "bad.txt", "-o", "x.wav"},
         2,
         "bad.txt line 2 is not valid UTF-8 (byte 0)"},
        {"too long", {"say", std::string(2001, 'a'), "-o", "x.wav"}, 2, "at most 2000"},
        {"missing lines file", {"say", "--lines", "none.txt", "-o", "x.wav"}, 1, "none.txt"},
        {"lines file that is a pipe",
         {"say", "--lines", "pipe.txt", "-o", "x.wav"},
         1,
         "cannot read pipe.txt: it is a pipe (FIFO)"},
        {"text and lines", {"say", "hi", "--lines", "bad.txt", "-o", "x.wav"}, 2, "one of TEXT"},
        {"no output", {"say", "hi"}, 2, "-o FILE or --play"},
        {"duration set by the text",
         {"say", "hi", "--duration", "500", "-o", "x.wav"},
         2,
         "--duration"},
        {"syllable rate",
         {"say", "hi", "--syllable-rate", "0.5", "-o", "x.wav"},
         2,
         "--syllable-rate must be a number from 1 to 12"},
        {"mouth cue format",
         {"say", "hi", "--mouth-cues", "x.txt", "-o", "x.wav"},
         2,
         "--mouth-cues"},
    };
    for (const BadSay& bad : cases) {
        SCOPED_TRACE(bad.name);
        const TemporaryFolder folder;
        writeBytes(folder / "bad.txt", "fine\n\xFFnot\n");
        ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
        const RunResult run = runYammle(folder.path, bad.arguments);
        EXPECT_EQ(run.exitCode, bad.exitCode);
        EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
        EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"bad.txt", "pipe.txt"}));
    }
}

} // namespace

} // namespace yammle
