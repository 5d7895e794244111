// Bad arguments and unusable files: exit codes, one-line messages, and no file left behind.
#include "CliRunner.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Runs the built program in scratch folders on command lines or files it must turn down, and
// checks what the user is left with. BadCase rows feed one parameterised test, which expects exit
// code 2 for arguments that make no sense. The later tests use well-formed arguments: code 1 when
// a file cannot be read or written, code 0 for values exactly at their limits and for help and
// version. Comparing the folder's listing or contents after a run shows whether a failure left
// something behind.
struct BadCase {
    std::vector<std::string> arguments;
    std::string expectedText; // part of the one-line message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadCase's namespace. It
// makes a failing case show its command line; without it the struct would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.arguments);
}

class BadArgumentTest : public ::testing::TestWithParam<BadCase> {};

// The input named in some cases, in.yt, is never created. Code 2 instead of the 1 that an
// unreadable file gives therefore also shows that the arguments are judged before the input is
// opened.
TEST_P(BadArgumentTest, ExitsTwoWithOneLineAndWritesNothing) {
    const BadCase& c = GetParam();
    const TemporaryFolder folder;
    const RunResult run = runYammle(folder.path, c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // Exactly one newline: an empty message, one without its line end, or usage text printed after
    // it would all fail here.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.expectedText), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // The folder starts empty, so one leftover of any name, a temporary file included, fails the
    // case.
    EXPECT_TRUE(folder.fileNames().empty());
}

// Puts a valid start before the options under test, so that they are the only thing wrong:
// {"--count", "0"} becomes render -o out.wav --timings out.json --count 0. Naming both a sound and
// a timings file gives a late check two files to leave behind. Cases about -o, --timings or
// another subcommand spell out their whole command line instead.
std::vector<std::string> render(std::vector<std::string> options) {
    options.insert(options.begin(), {"render", "-o", "out.wav", "--timings", "out.json"});
    return options;
}

// Numeric cases sit one step outside a limit: 199 and 8001 for 200 to 8000, or 4294967296, which
// is 2^32 and one more than 32 bits hold. "2e3" and " 300" would be in range as numbers but are
// not plain digits. 451 is a valid --freq-from by itself and fails only against the --freq-to of
// 450 that applies when none is given. The ./out-2.wav case needs both the numbering of --count 2
// and a path comparison that sees through "./". Where only an option or word is expected, the rest
// of the message is left open.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentTest,
    ::testing::Values(
        BadCase{render({"--duration", "199"}),
                "--duration must be a whole number from 200 to 8000"},
        BadCase{render({"--duration", "8001"}),
                "--duration must be a whole number from 200 to 8000"},
        BadCase{render({"--duration", "2e3"}), "--duration"},
        BadCase{render({"--duration", " 300"}), "--duration"},
        BadCase{render({"--freq-from", "29"}), "--freq-from must be a whole number from 30 to 750"},
        BadCase{render({"--freq-to", "751"}), "--freq-to must be a whole number from 30 to 750"},
        BadCase{render({"--freq-from", "451"}),
                "--freq-from (451) must not exceed --freq-to (450)"},
        BadCase{render({"--segments", "101"}), "--segments must be a whole number from 0 to 100"},
        BadCase{render({"--min-segment", "13"}),
                "--min-segment must be a whole number from 14 to 65"},
        BadCase{render({"--envelope", "66"}), "--envelope must be a whole number from 3 to 65"},
        BadCase{render({"--chorus-amount", "9"}),
                "--chorus-amount must be a whole number from 10 to 90"},
        BadCase{render({"--wobble-rate", "81"}),
                "--wobble-rate must be a whole number from 10 to 80"},
        BadCase{render({"--count", "0"}), "--count must be a whole number from 1 to 10000"},
        BadCase{render({"--count", "10001"}), "--count must be a whole number from 1 to 10000"},
        BadCase{render({"--seed", "4294967296"}),
                "--seed must be a whole number from 0 to 4294967295"},
        BadCase{render({"--seed", "-1"}), "--seed must be a whole number from 0 to 4294967295"},
        BadCase{render({"--format", "pcm8"}), "--format must be pcm16, pcm24 or float"},
        BadCase{render({"--rate", "96000"}), "--rate must be 22050, 44100 or 48000"},
        BadCase{render({"--durration", "300"}), "--durration"},
        BadCase{render({"--duration"}), "--duration"},
        BadCase{{"render", "--seed", "1"}, "--output is required"},
        BadCase{{"render", "-o", "out.mp3"}, "--output must end in .yt, .wav, .flac or .ogg"},
        BadCase{{"render", "-o", "out.yt", "--rate", "48000"}, "--rate must be 44100 for .yt"},
        BadCase{{"render", "-o", "out.flac", "--format", "float"},
                "--format float is not possible for .flac"},
        BadCase{{"render", "-o", "out.wav", "--timings", ""}, "--timings needs a file name"},
        // These used to write a file named "=o.wav", or ignore --format.
        BadCase{{"render", "-o=o.wav"}, "-o=o.wav is not understood: write -o o.wav"},
        BadCase{{"render", "-o", "out.ogg", "--format", "pcm16"},
                "--format is not possible for .ogg output"},
        BadCase{{"render", "-o", "out.yt", "--format", "float"},
                "--format is not possible for .yt output"},
        BadCase{{"convert", "in.yt", "out.ogg", "--format", "pcm24"},
                "--format is not possible for .ogg output"},
        BadCase{{"render", "-o", "-"}, "--output - (standard output) needs --format yt, flac"},
        BadCase{{"render", "-o", "-", "--format", "wav"}, "needs --format yt, flac or ogg"},
        BadCase{{"render", "-o", "-", "--format", "yt", "--count", "2"},
                "takes one sequence, not --count 2"},
        BadCase{{"render", "-o", "-", "--format", "yt", "--timings", "-"},
                "--timings - and --output - both go to standard output"},
        BadCase{{"convert", "in.yt", "-"}, "OUT - (standard output) needs --format"},
        BadCase{{"render", "-o", "out.wav", "--count", "2", "--timings", "./out-2.wav"},
                "--timings ./out-2.wav and --output out-2.wav (sequence 2) are the same file"},
        BadCase{{"convert", "in.yt"}, "OUT is required"},
        BadCase{{"convert", "in.yt", "out.aiff"}, "OUT must end in .yt, .wav, .flac or .ogg"},
        BadCase{{"convert", "in.yt", "out.yt", "--rate", "22050"}, "--rate must be 44100 for .yt"},
        BadCase{{"info"}, "FILE is required"},
        BadCase{{"play", "in.yt", "--seed", "1"}, "either a FILE or render options"},
        BadCase{{}, "A subcommand is required"}, BadCase{{"mix"}, "mix"}));

// The limits themselves are accepted, all at once at each end.
TEST(ArgumentLimitTest, EveryLimitIsAccepted) {
    // The ends depend on each other: --freq-from 30 with --freq-to 30 shows that equal values
    // pass, and --freq-from 750 needs --freq-to raised as well, since it would exceed 450. The
    // second set also turns on the five effect switches, so the highest amounts are used with
    // their effects active.
    const std::vector<std::vector<std::string>> runs = {
        {"--seed",     "0",     "--duration",      "200",  "--freq-from",   "30",
         "--freq-to",  "30",    "--segments",      "0",    "--min-segment", "14",
         "--envelope", "3",     "--chorus-amount", "10",   "--wobble-rate", "10",
         "--format",   "pcm24", "--rate",          "22050"},
        {"--seed",     "4294967295", "--duration",      "8000",  "--freq-from",   "750",
         "--freq-to",  "750",        "--segments",      "100",   "--min-segment", "65",
         "--envelope", "65",         "--chorus-amount", "90",    "--wobble-rate", "80",
         "--format",   "float",      "--rate",          "48000", "--distort",     "--filter",
         "--metallic", "--chorus",   "--wobble"},
    };
    for (const auto& options : runs) {
        SCOPED_TRACE(::testing::PrintToString(options));
        // A new folder for each set, so an edge.wav from the first run cannot stand in for one the
        // second failed to write.
        const TemporaryFolder folder;
        std::vector<std::string> arguments = {"render", "-o", "edge.wav"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Comparing the whole list, not just looking for edge.wav, also catches a temporary file
        // left beside it.
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"edge.wav"});
    }
}

// The arguments are valid here, so the code is 1, not 2. The names are relative to the scratch
// folder, which is the program's working directory, and the message must repeat them as typed.
TEST(UnusableFileTest, MissingOutputFolderExitsOne) {
    const TemporaryFolder folder;
    for (const std::string name : {"missing/out.wav", "missing/out.yt"}) {
        SCOPED_TRACE(name);
        const RunResult run = runYammle(folder.path, {"render", "--seed", "1", "-o", name});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("yammle: cannot write " + name), std::string::npos) << run.err;
    }
    // Here out.wav could be written and only the timings path is unusable, so the sound file must
    // not be in place when the run fails.
    const RunResult timings = runYammle(
        folder.path, {"render", "--seed", "1", "-o", "out.wav", "--timings", "missing/t.json"});
    EXPECT_EQ(timings.exitCode, 1);
    EXPECT_NE(timings.err.find("cannot write missing/t.json"), std::string::npos);
    // Covers all three runs, as they share the folder: "missing" must not have been created to
    // make a path work either.
    EXPECT_TRUE(folder.fileNames().empty()) << "no sound file before the timings file is sure";
}

// A write that fails half-way (here: the file size limit is reached) leaves the file that was
// there before untouched and no temporary file behind.
TEST(UnusableFileTest, FailedWriteKeepsTheExistingFile) {
    RunEnvironment smallFiles;
    // Far below what a render needs: at 2000 ms and 44100 Hz a sequence file takes around 700,000
    // bytes, at 8 per sample. The limit holds for the captured stderr too, where the short message
    // still fits.
    smallFiles.fileSizeLimitBytes = 4096;
    for (const std::string name : {"keep.wav", "keep.flac", "keep.yt"}) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        writeBytes(folder / name, "the earlier take");
        const RunResult run =
            runYammle(folder.path, {"render", "--seed", "1", "-o", name}, smallFiles);
        // If the signal for an exceeded file size ended the program, exitCode would be negative; 1
        // means that the program saw the failed write and reported it itself.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("yammle: cannot write " + name), std::string::npos) << run.err;
        EXPECT_EQ(readBytes(folder / name), "the earlier take");
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{name});
    }
}

// Two kinds of unreadable input: a name that does not exist, and one that exists but is a folder.
// The three subcommands that take a file must report both in the same way.
TEST(UnusableFileTest, UnreadableInputExitsOne) {
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder / "folder.yt");
    for (const std::string name : {"missing.yt", "folder.yt"}) {
        for (const std::string command : {"info", "convert", "play"}) {
            SCOPED_TRACE(command + " " + name);
            std::vector<std::string> arguments = {command, name};
            // convert without its output name would stop with code 2 ("OUT is required") before it
            // came to the input.
            if (command == "convert") {
                arguments.push_back("out.wav");
            }
            const RunResult run = runYammle(folder.path, arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find("yammle: cannot read " + name), std::string::npos) << run.err;
        }
    }
    // Looks for out.wav by name because folder.yt is in the folder, so the listing is not empty.
    // One check after the loops covers both convert runs.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
}

TEST(HelpTest, HelpListsEverySubcommandAndOption) {
    const TemporaryFolder folder;
    const RunResult top = runYammle(folder.path, {"--help"});
    EXPECT_EQ(top.exitCode, 0);
    for (const std::string word : {"render", "convert", "info", "play", "Exit codes"}) {
        EXPECT_NE(top.out.find(word), std::string::npos) << word;
    }
    // No -o is given: --help has to be answered before the check for the required --output.
    const RunResult render = runYammle(folder.path, {"render", "--help"});
    EXPECT_EQ(render.exitCode, 0);
    // The last entry is no option but the range and default shown for a value, so changing those
    // limits or that default means changing this text too.
    for (const std::string option :
         {"--output",  "--seed",          "--duration",    "--freq-from",
          "--freq-to", "--segments",      "--min-segment", "--envelope",
          "--distort", "--filter",        "--metallic",    "--chorus",
          "--wobble",  "--chorus-amount", "--wobble-rate", "--count",
          "--format",  "--rate",          "--timings",     "[200..8000, default 2000]"}) {
        EXPECT_NE(render.out.find(option), std::string::npos) << option;
    }
}

// The manual page is made from --help and --version, so both must answer without a subcommand.
TEST(HelpTest, VersionIsTheProjectsAndHelpListsIt) {
    const TemporaryFolder folder;
    const RunResult version = runYammle(folder.path, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The macro is a string literal joined to its neighbours at compile time. The whole output is
    // compared, so an extra line would fail.
    EXPECT_EQ(version.out, "yammle " YAMMLE_PROGRAM_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_NE(runYammle(folder.path, {"--help"}).out.find("--version"), std::string::npos);
}

} // namespace

} // namespace yammle
