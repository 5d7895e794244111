// What convert, info and play accept as input: regular files only, recognised by content,
// with non-finite samples counted by info and refused by convert and play.
#include "CliRunner.h"

#include <cmath>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::vector<std::string> commandOn(const std::string& command, const std::string& input) {
    std::vector<std::string> arguments = {"10", YAMMLE_BINARY, command, input};
    if (command == "convert") {
        arguments.push_back("out.wav");
    }
    return arguments;
}

// Each of these used to wait for a writer for ever; run under `timeout`, a hang would show as
// exit code 124.
TEST(InputContentTest, FifoInputsAreRefusedAtOnce) {
    const TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.yt").c_str(), 0600), 0);
    for (const std::string command : {"info", "convert", "play"}) {
        SCOPED_TRACE(command);
        const RunResult run = runProgram("timeout", folder.path, commandOn(command, "pipe.yt"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "yammle: cannot read pipe.yt: it is a pipe (FIFO), not a file; save "
                           "the data to a file first\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
}

// Bytes that are not sound used to be read as doubles (peaks near 1e62) or as an empty file,
// with exit code 0; a standard audio file is read as audio whatever its name.
TEST(InputContentTest, ContentDecidesWhatAFileIs) {
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "1", "-o", "take.wav"}).exitCode, 0);
    std::filesystem::copy_file(folder / "take.wav", folder / "take.yt");
    std::filesystem::copy_file(YAMMLE_BINARY, folder / "program.yt");
    writeBytes(folder / "notes.yt", "Name:\tyammle\nState:\tR (running)\nUmask:\t0022\n");
    writeBytes(folder / "digits.yt", "1234567890 0987654321 1234567890 0987654321\n");
    struct Case {
        std::string input;
        int exitCode;
        std::string expectedText;
    };
    const std::vector<Case> cases = {
        {"take.yt", 0, "samples: 88200\n"},
        {"program.yt", 2, "neither a sound file nor a sequence file"},
        {"notes.yt", 2, "neither a sound file nor a sequence file"},
        {"digits.yt", 2, "neither a sound file nor a sequence file"},
        {"/proc/self/status", 2, "neither a sound file nor a sequence file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const RunResult run = runYammle(folder.path, {"info", c.input});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE((run.out + run.err).find(c.expectedText), std::string::npos)
            << run.out << run.err;
    }
}

// NaN and infinite samples: info counts them and never calls the file silent (an all-NaN file
// used to be "silent"); convert and play refuse them, naming the first, where convert used to
// write zeros, keep NaN in a float file or fail with "No Error.", and play sent them to the
// device.
TEST(InputContentTest, NonFiniteSamplesAreCountedOrRefused) {
    const TemporaryFolder folder;
    const double nan = std::nan("");
    writeSequenceValues(folder / "all-nan.yt", {nan, nan, nan, 0.0});
    writeSequenceValues(folder / "inf.yt", {0.25, 0.5, HUGE_VAL, -HUGE_VAL, nan, 0.0});

    const RunResult allNan = runYammle(folder.path, {"info", "all-nan.yt"});
    EXPECT_EQ(allNan.exitCode, 0);
    EXPECT_EQ(allNan.out, "file: all-nan.yt\nsamples: 3\nduration: 0 ms\npeak: 0\nrms: 0\n"
                          "beyond ±1: 0\nnot finite: 3 (NaN 3, infinite 0)\n"
                          "loudness: not measurable (samples that are not finite)\n");
    const RunResult inf = runYammle(folder.path, {"info", "inf.yt"});
    EXPECT_NE(inf.out.find("not finite: 3 (NaN 1, infinite 2)\n"), std::string::npos);

    const std::vector<std::vector<std::string>> refusals = {
        {"convert", "inf.yt", "out.wav"},
        {"convert", "inf.yt", "out.wav", "--format", "float"},
        {"convert", "inf.yt", "out.flac"},
        {"convert", "inf.yt", "out.ogg"},
        {"convert", "inf.yt", "out.yt"},
        {"convert", "inf.yt", "out.wav", "--rate", "48000"},
        {"play", "inf.yt"},
    };
    for (const auto& arguments : refusals) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "yammle: cannot read inf.yt: 3 samples are not finite numbers (NaN or "
                           "infinite), the first at index 2\n");
    }
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"all-nan.yt", "inf.yt"}));
}

// A file too large for the memory at hand used to end in "std::bad_alloc" after a long wait;
// play, which must hold the sequence whole, says how much it needs, and convert, which streams
// it, needs little.
TEST(InputContentTest, MemoryShortageSaysHowMuchWasNeeded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot start under a limit of address space";
#endif
    const TemporaryFolder folder;
    writeBytes(folder / "long.yt", "");
    std::filesystem::resize_file(folder / "long.yt", 160 << 20); // sparse: silence, no disk
    const std::string limited = "ulimit -v 120000 && exec \"$0\" \"$@\"";
    const RunResult whole =
        runProgram("sh", folder.path, {"-c", limited, YAMMLE_BINARY, "play", "long.yt"});
    EXPECT_EQ(whole.exitCode, 1);
    EXPECT_EQ(whole.err,
              "yammle: cannot read long.yt: not enough memory: reading it needs 160 MB\n");
    const RunResult streamed = runProgram(
        "sh", folder.path, {"-c", limited, YAMMLE_BINARY, "convert", "long.yt", "again.yt"});
    EXPECT_EQ(streamed.exitCode, 0) << streamed.err;
}

// Standard output that cannot take the report is a failure (it used to exit 0).
TEST(InputContentTest, AFullStandardOutputIsAFailure) {
    const TemporaryFolder folder;
    writeSequenceValues(folder / "s.yt", {0.5, 0.0});
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"info", "s.yt"}, std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE(arguments[0]);
        std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" >/dev/full", YAMMLE_BINARY};
        shell.insert(shell.end(), arguments.begin(), arguments.end());
        const RunResult run = runProgram("sh", folder.path, shell);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot write to standard output: No space left on device"),
                  std::string::npos)
            << run.err;
    }
}

} // namespace

} // namespace yammle
