// What convert, info and play accept as input: regular files only, recognised by content,
// with non-finite samples counted by info and refused by convert and play.
#include "CliRunner.h"
#include "support/ChildProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The arguments of command on input; convert writes out.wav.
std::vector<std::string> argumentsOn(const std::string& command, const std::string& input) {
    std::vector<std::string> arguments = {command, input};
    if (command == "convert") {
        arguments.push_back("out.wav");
    }
    return arguments;
}

// The same under `timeout 10`.
std::vector<std::string> commandOn(const std::string& command, const std::string& input) {
    std::vector<std::string> arguments = {"10", YAMMLE_BINARY};
    const std::vector<std::string> own = argumentsOn(command, input);
    arguments.insert(arguments.end(), own.begin(), own.end());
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

// A WAV file of many frames, made in no time: a header before a sparse run of zeros.
void writeSparseWav(const std::filesystem::path& path, int32_t rateHz, int16_t channels,
                    int16_t bits, uint32_t dataBytes) {
    const int16_t frameBytes = static_cast<int16_t>(channels * bits / 8);
    std::string header = "RIFF....WAVEfmt ....ppccrrrrbbbbffbbdata....";
    const auto put = [&header](size_t at, auto value) {
        std::memcpy(header.data() + at, &value, sizeof value);
    };
    put(4, static_cast<uint32_t>(36 + dataBytes));
    put(16, static_cast<uint32_t>(16));
    put(20, static_cast<int16_t>(1)); // PCM
    put(22, channels);
    put(24, rateHz);
    put(28, rateHz * frameBytes);
    put(32, frameBytes);
    put(34, bits);
    put(40, dataBytes);
    writeBytes(path, header);
    std::filesystem::resize_file(path, header.size() + dataBytes);
}

// Sound files cut short: read to where they end with a warning that says how much is missing
// (they used to pass without a word), or refused where nothing can be decoded (a cut Ogg file
// used to be "neither a sound file nor a sequence file"). Files written whole to a pipe, whose
// headers give no length, are no cut files.
TEST(InputContentTest, CutShortSoundFilesAreReadToTheirEndOrRefused) {
    const TemporaryFolder folder;
    for (const std::string kind : {"wav", "flac", "ogg"}) {
        ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "2", "-o", "whole." + kind}).exitCode,
                  0);
        const std::string bytes = readBytes(folder / ("whole." + kind));
        writeBytes(folder / ("half." + kind), bytes.substr(0, bytes.size() / 2));
        writeBytes(folder / ("first3000." + kind), bytes.substr(0, 3000));
        writeBytes(folder / ("header." + kind), bytes.substr(0, 30));
    }
    for (const std::string kind : {"flac", "ogg"}) {
        const std::string piped =
            "exec \"$0\" render --seed 2 -o - --format " + kind + " > piped." + kind;
        ASSERT_EQ(runProgram("sh", folder.path, {"-c", piped, YAMMLE_BINARY}).exitCode, 0);
    }
    struct Case {
        std::string input;
        int exitCode;
        std::string expectedErr; // the start of stderr
    };
    const std::string cut = " is cut short or damaged after ";
    const std::vector<Case> cases = {
        {"half.wav", 0,
         "yammle: warning: half.wav" + cut +
             "1.00 s: the last 44111 frames (1.00 s) "
             "that its header declares are missing; it is read as far as it goes\n"},
        {"first3000.wav", 0, "yammle: warning: first3000.wav" + cut + "0.03 s: the last 86722"},
        {"half.flac", 0, "yammle: warning: half.flac" + cut},
        {"first3000.flac", 0, "yammle: warning: first3000.flac" + cut},
        {"half.ogg", 0, "yammle: warning: half.ogg" + cut},
        {"first3000.ogg", 2,
         "yammle: cannot read first3000.ogg: the file is a truncated or "
         "damaged Ogg file: nothing in it can be decoded\n"},
        {"header.wav", 2,
         "yammle: cannot read header.wav: the file is a truncated or damaged "
         "WAV file: nothing in it can be decoded\n"},
        {"header.flac", 2,
         "yammle: cannot read header.flac: the file is a truncated or damaged "
         "FLAC file"},
        {"header.ogg", 2,
         "yammle: cannot read header.ogg: the file is a truncated or damaged "
         "Ogg file"},
        {"piped.flac", 0, ""},
        {"piped.ogg", 0, ""},
    };
    for (const Case& c : cases) {
        for (const std::string command : {"info", "convert"}) {
            SCOPED_TRACE(command + " " + c.input);
            std::vector<std::string> arguments = argumentsOn(command, c.input);
            if (command ==
                "convert") { // float: decoded Ogg overshoots ±1, which is no concern here
                arguments.insert(arguments.end(), {"--format", "float"});
            }
            const RunResult run = runYammle(folder.path, arguments);
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_EQ(run.err.substr(0, c.expectedErr.size()), c.expectedErr) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'),
                      c.expectedErr.empty() ? 0 : 1)
                << run.err;
            if (command == "convert") {
                EXPECT_EQ(std::filesystem::exists(folder / "out.wav"), c.exitCode == 0);
                std::filesystem::remove(folder / "out.wav");
            }
        }
    }
    // What is there is read: the half WAV's first half second equals the whole file's.
    ASSERT_EQ(runYammle(folder.path, {"convert", "half.wav", "half.yt"}).exitCode, 0);
    const std::vector<double> half = readSequenceValues(folder / "half.yt");
    const std::vector<double> whole = readAudioFile(folder / "whole.wav").samples;
    ASSERT_EQ(half.size(), 44089U + 1);
    EXPECT_TRUE(std::equal(half.begin(), half.end() - 1, whole.begin()));
}

// Inputs that are no sound are refused with exit code 2 and a reason: an empty file used to
// give exit code 1, and a 3 Hz file libsamplerate's "SRC ratio outside [1/256, 256] range.".
TEST(InputContentTest, InputsThatAreNoSoundAreRefusedWithTheirReason) {
    const TemporaryFolder folder;
    writeBytes(folder / "empty.yt", "");
    writeBytes(folder / "seven.yt", "1234567");
    for (const int32_t rateHz : {3, 172, 11289601}) {
        writeSparseWav(folder / ("rate" + std::to_string(rateHz) + ".wav"), rateHz, 1, 16, 200);
    }
    const std::string rates = "cannot be read: sound files from 173 to 11289600 Hz can\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty.yt", "the file is empty: neither a sound file nor a sequence file\n"},
        {"seven.yt", "the file is shorter than one sample (8 bytes): not a sequence file\n"},
        {"rate3.wav", "its sample rate, 3 Hz, " + rates},
        {"rate172.wav", "its sample rate, 172 Hz, " + rates},
        {"rate11289601.wav", "its sample rate, 11289601 Hz, " + rates},
    };
    for (const auto& [input, reason] : cases) {
        for (const std::string command : {"info", "convert", "play"}) {
            SCOPED_TRACE(command + " " + input);
            const RunResult run = runYammle(folder.path, argumentsOn(command, input));
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err, "yammle: cannot read " + input + ": " + reason);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
}

// Standard sound files are read in blocks, as sequence files are: info and convert used to hold
// them whole at 8 bytes a frame or more (over 130 MB for 16 million frames, over 1 GB for 64
// million); now they need a few megabytes whatever the length.
TEST(InputContentTest, LargeSoundFilesAreReadInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "too slow under AddressSanitizer, whose own memory hides the program's";
#endif
    const TemporaryFolder folder;
    writeSparseWav(folder / "long.wav", 44100, 1, 8, 64U << 20);
    writeSparseWav(folder / "stereo.wav", 44100, 2, 16, 64U << 20);
    const std::string longPath = (folder / "long.wav").string();
    const std::string stereoPath = (folder / "stereo.wav").string();
    const std::vector<std::vector<std::string>> runs = {
        {YAMMLE_BINARY, "info", stereoPath},
        {YAMMLE_BINARY, "convert", longPath, (folder / "out.flac").string()},
        {YAMMLE_BINARY, "convert", stereoPath, (folder / "out.ogg").string(), "--loudness", "-20"},
    };
    // The child is started with vfork, so its peak counts the test's own before the program
    // replaced it: an upper bound, and a small one.
    constexpr long BOUND_KB = 100 * 1024;
    for (const auto& arguments : runs) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        ChildProcess child;
        ASSERT_TRUE(child.start(arguments, "/dev/null", folder / "err.txt"));
        rusage usage{};
        EXPECT_TRUE(child.finish(usage)) << readBytes(folder / "err.txt");
        EXPECT_LT(usage.ru_maxrss, BOUND_KB);
        std::printf("peak resident set: %ld kB\n", usage.ru_maxrss);
    }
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
