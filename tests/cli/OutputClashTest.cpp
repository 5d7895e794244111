// Every output of a run is a file of its own: no two outputs are one file, no output is a file
// the run reads, and standard output takes one output at most, however each file is named. A
// clash is refused with exit code 2 before anything is written.
#include "CliRunner.h"

#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// What every case starts from: a voice, a script of two lines, a sequence file, an earlier
// take, and a folder to name things through "..".
void fillFolder(const TemporaryFolder& folder) {
    writeBytes(folder / "voice.json", R"({"name": "Test", "freqFromHz": 200})");
    writeBytes(folder / "script.txt", "Hello there.\nGood bye.\n");
    writeSequenceValues(folder / "in.yt", {0.0, 0.25, -0.25, 0.5, 0.0});
    writeBytes(folder / "a.wav", "the earlier take");
    std::filesystem::create_directory(folder / "sub");
}

// Every entry under the folder: a file with its bytes, a link with where it points.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) {
            entries[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            entries[name] = readBytes(entry.path());
        } else {
            entries[name] = "folder";
        }
    }
    return entries;
}

enum class Naming { Plain, Absolute, Dot, DotDot, Link, HardLink };

const char* describe(Naming naming) {
    constexpr std::array<const char*, 6> names = {"as written",
                                                  "absolute",
                                                  "./",
                                                  "through ..",
                                                  "symbolic link (dangling when the file is new)",
                                                  "hard link"};
    return names[static_cast<size_t>(naming)];
}

// Another name of the file target of folder, made when it needs a link; none for a hard link
// to a file that does not exist yet.
std::optional<std::string> nameOf(const std::string& target, Naming naming,
                                  const TemporaryFolder& folder) {
    const std::string alias = "alias" + std::filesystem::path(target).extension().string();
    switch (naming) {
    case Naming::Plain:
        return target;
    case Naming::Absolute:
        return (folder / target).string();
    case Naming::Dot:
        return "./" + target;
    case Naming::DotDot:
        return "sub/../" + target;
    case Naming::Link:
        std::filesystem::create_symlink(target, folder / alias);
        return alias;
    case Naming::HardLink:
        if (!std::filesystem::exists(folder / target)) {
            return std::nullopt;
        }
        std::filesystem::create_hard_link(folder / target, folder / alias);
        return alias;
    }
    return std::nullopt;
}

std::vector<std::string> withName(std::vector<std::string> arguments, const std::string& name) {
    std::replace(arguments.begin(), arguments.end(), std::string("{}"), name);
    return arguments;
}

// The run is refused in one line and leaves the folder exactly as it was.
void expectRefused(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& expectedTexts) {
    const std::map<std::string, std::string> before = snapshot(folder.path);
    const RunResult run = runYammle(folder.path, arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(run.err.starts_with("yammle: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const std::string& text : expectedTexts) {
        EXPECT_NE(run.err.find(text), std::string::npos) << "no \"" << text << "\" in " << run.err;
    }
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(snapshot(folder.path), before);
}

struct ClashCase {
    std::vector<std::string> arguments; // {} is the second name of target
    std::string target;
    std::string plainMessage; // the line's start when target is named as written
};

// Two outputs that are one file, and an output that is an input, in render, say and convert.
TEST(OutputClashTest, EveryNameOfAFileIsTheSameFile) {
    const std::vector<ClashCase> cases = {
        // Outputs of render, the numbered files of a batch and a sprite's manifest included.
        {{"render", "-o", "a.wav", "--timings", "{}"},
         "a.wav",
         "--timings and --output both name a.wav"},
        {{"render", "--count", "3", "-o", "o.wav", "--timings", "{}"},
         "o-2.wav",
         "--timings and --output (sequence 2) both name o-2.wav"},
        {{"render", "-o", "a2.wav", "--timings", "t.json", "--save-voice", "{}"},
         "t.json",
         "--save-voice and --timings both name t.json"},
        {{"render", "--count", "2", "--sprite", "-o", "s.wav", "--timings", "{}"},
         "s.json",
         "--timings and the --sprite manifest both name s.json"},
        {{"render", "--count", "2", "--sprite", "-o", "a.wav", "--manifest", "{}"},
         "a.wav",
         "--manifest and --output both name a.wav"},
        // Inputs of render: the voice it reads.
        {{"render", "--voice", "voice.json", "-o", "a2.wav", "--timings", "{}"},
         "voice.json",
         "--timings voice.json is the --voice file"},
        {{"render", "--voice", "{}", "-o", "a2.wav", "--save-voice", "voice.json"},
         "voice.json",
         "--save-voice voice.json is the --voice file"},
        {{"render", "--voice", "voice.json", "--count", "2", "--sprite", "-o", "s.ogg",
          "--manifest", "{}"},
         "voice.json",
         "--manifest voice.json is the --voice file"},
        // say: its outputs, the numbered ones of a script, and its inputs.
        {{"say", "hi", "-o", "o.wav", "--timings", "{}"},
         "o.wav",
         "--timings and --output both name o.wav"},
        {{"say", "hi", "-o", "o.wav", "--timings", "m.json", "--mouth-cues", "{}"},
         "m.json",
         "--timings and --mouth-cues both name m.json"},
        {{"say", "--lines", "script.txt", "-o", "o.wav", "--mouth-cues", "o.json", "--timings",
          "{}"},
         "o-1.json",
         "--timings and --mouth-cues (line 1) both name o-1.json"},
        {{"say", "--lines", "script.txt", "-o", "o.wav", "--timings", "{}"},
         "script.txt",
         "--timings script.txt is the --lines file"},
        {{"say", "hi", "--voice", "voice.json", "-o", "o.wav", "--mouth-cues", "{}"},
         "voice.json",
         "--mouth-cues voice.json is the --voice file"},
        // convert: what it converts.
        {{"convert", "in.yt", "{}"}, "in.yt", "OUT in.yt is the IN file"},
    };
    for (const ClashCase& c : cases) {
        for (const Naming naming : {Naming::Plain, Naming::Absolute, Naming::Dot, Naming::DotDot,
                                    Naming::Link, Naming::HardLink}) {
            SCOPED_TRACE(::testing::PrintToString(c.arguments) + " " + c.target + ", " +
                         describe(naming));
            const TemporaryFolder folder;
            fillFolder(folder);
            const std::optional<std::string> name = nameOf(c.target, naming, folder);
            if (!name) {
                continue;
            }
            expectRefused(folder, withName(c.arguments, *name),
                          naming == Naming::Plain ? std::vector<std::string>{c.plainMessage}
                                                  : std::vector<std::string>{*name, c.target});
        }
    }
}

// Sound and JSON used to go to standard output together, interleaved, with exit code 0.
TEST(OutputClashTest, StandardOutputTakesOneOutput) {
    const std::vector<ClashCase> cases = {
        {{"render", "-o", "-", "--format", "yt", "--timings", "{}"}, "", "--output -"},
        {{"say", "hi", "-o", "-", "--format", "flac", "--timings", "{}"}, "", "--output -"},
        {{"render", "-o", "a2.wav", "--timings", "-", "--save-voice", "{}"}, "", "--timings -"},
        {{"render", "--count", "2", "--sprite", "-o", "-", "--format", "ogg", "--manifest", "{}"},
         "",
         "--output -"},
    };
    for (const ClashCase& c : cases) {
        for (const std::string name :
             {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "alias.json"}) {
            SCOPED_TRACE(::testing::PrintToString(c.arguments) + " " + name);
            const TemporaryFolder folder;
            fillFolder(folder);
            std::filesystem::create_symlink("/dev/stdout", folder / "alias.json");
            expectRefused(folder, withName(c.arguments, name),
                          {name, c.plainMessage,
                           "both go to standard output: at most one output can go there"});
        }
    }
}

// Standard output sent to a file (here appended to, so that the shell leaves it as it was) is
// that file: naming it as an output as well is the same clash.
TEST(OutputClashTest, AFileThatStandardOutputGoesToIsStandardOutput) {
    const TemporaryFolder folder;
    writeBytes(folder / "t.json", "kept");
    const RunResult run = runProgram(
        "sh", folder.path,
        {"-c", "exec \"$0\" say hi -o - --format yt --timings t.json >> t.json", YAMMLE_BINARY});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "yammle: --timings t.json and --output - both go to standard output: at "
                       "most one output can go there\n");
    EXPECT_EQ(readBytes(folder / "t.json"), "kept");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"t.json"});
}

// The null device keeps nothing, so any number of outputs may be thrown away there, standard
// output sent there included.
TEST(OutputClashTest, OutputsMayAllGoToTheNullDevice) {
    const TemporaryFolder folder;
    const RunResult named =
        runYammle(folder.path, {"render", "--seed", "1", "-o", "a.wav", "--timings", "/dev/null",
                                "--save-voice", "/dev/null"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    const RunResult redirected = runProgram(
        "sh", folder.path,
        {"-c", "exec \"$0\" render --seed 1 -o - --format yt --timings /dev/stdout > /dev/null",
         YAMMLE_BINARY});
    EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"a.wav"});
}

} // namespace

} // namespace yammle
