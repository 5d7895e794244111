// A render or say stopped by a signal or by the file-size limit: no temporary file is left, and the
// user is told why and what was finished.
#include "CliRunner.h"
#include "ReferencePlanning.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::vector<std::string> hiddenNames(const TemporaryFolder& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : folder.fileNames()) {
        if (name[0] == '.') {
            hidden.push_back(name);
        }
    }
    return hidden;
}

// Starts yammle in folder and stops it with the signal once the fourth file named stem-… is
// begun, so that three are finished.
RunResult stopWhenUnderWay(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
                           const std::string& stem, int signalNumber) {
    RunningProgram program(YAMMLE_BINARY, folder.path, arguments, {});
    const auto begun = [&] {
        const std::vector<std::string> hidden = hiddenNames(folder);
        return std::count_if(hidden.begin(), hidden.end(), [&](const std::string& name) {
            return name.starts_with("." + stem + "-");
        });
    };
    for (int wait = 0; wait < 3000 && begun() < 4; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(program.id(), signalNumber);
    return program.finish();
}

std::string stopLine(const char* signalName, size_t finished, int32_t total) {
    return std::string("yammle: stopped by ") + signalName + "; " + std::to_string(finished) +
           " of " + std::to_string(total) +
           " output files were finished, no temporary file is left\n";
}

// Each signal used to end the program with its temporary sound and timings files left behind.
// A batch keeps its finished files under temporary names until its end: a stop signal flushes
// them and puts them into place, whole, and counts them.
TEST(StopSignalTest, StopSignalsDuringABatchLeaveNoTemporaryFile) {
    const ReferenceRun reference = planInProcess(1, GeneratorSettings{}, 20);
    struct Case {
        int signalNumber;
        const char* name;
    };
    for (const Case c :
         {Case{SIGINT, "SIGINT"}, Case{SIGTERM, "SIGTERM"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        const RunResult run = stopWhenUnderWay(
            folder,
            {"render", "--seed", "1", "--count", "5000", "-o", "o.flac", "--timings", "t.json"},
            "o", c.signalNumber);
        EXPECT_EQ(run.exitCode, 128 + c.signalNumber);
        EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
        const size_t finished = folder.fileNames().size();
        EXPECT_GE(finished, 3U);
        ASSERT_LE(finished, reference.totalSamples.size()) << "stopped too late to check";
        for (size_t k = 1; k <= finished; ++k) {
            SCOPED_TRACE(k);
            const std::string digits = std::to_string(k);
            const std::string name = "o-" + std::string(4 - digits.size(), '0') + digits + ".flac";
            EXPECT_EQ(readAudioFile(folder / name).samples.size(),
                      static_cast<size_t>(reference.totalSamples[k - 1]));
        }
        EXPECT_EQ(run.err, stopLine(c.name, finished, 5000));
    }
}

// say with a lines file is a batch too: its sound files and mouth cues are put into place,
// each the file that line gets alone, and counted among every file it would have written.
TEST(StopSignalTest, AStoppedSayBatchKeepsItsFinishedLines) {
    const TemporaryFolder folder;
    std::string lines;
    for (int i = 0; i < 2000; ++i) {
        lines += "Hello there, friend!\n";
    }
    writeBytes(folder / "lines.txt", lines);
    ASSERT_EQ(runYammle(folder.path, {"say", "Hello there, friend!", "-o", "alone.flac",
                                      "--mouth-cues", "alone.tsv"})
                  .exitCode,
              0);
    const RunResult run = stopWhenUnderWay(folder,
                                           {"say", "--lines", "lines.txt", "-o", "s.flac",
                                            "--mouth-cues", "c.tsv", "--timings", "t.json"},
                                           "s", SIGINT);
    EXPECT_EQ(run.exitCode, 128 + SIGINT);
    EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
    size_t finished = 0;
    for (const std::string& name : folder.fileNames()) {
        if (name.starts_with("s-") || name.starts_with("c-")) {
            SCOPED_TRACE(name);
            ++finished;
            EXPECT_EQ(readBytes(folder / name),
                      readBytes(folder / (name[0] == 's' ? "alone.flac" : "alone.tsv")));
        }
    }
    EXPECT_GE(finished, 6U); // three lines, each with its mouth cues
    EXPECT_EQ(run.err, stopLine("SIGINT", finished, 2 * 2000 + 1));
}

// The timings go to a reader that stops after one byte: the program ends as silently as a
// closed pipe ends it by default, with the finished files of the batch in place, whole.
TEST(StopSignalTest, AClosedPipeKeepsTheFinishedFilesOfABatch) {
    const TemporaryFolder folder;
    const RunResult run =
        runProgram("/bin/sh", folder.path,
                   {"-c", std::string("{ '") + YAMMLE_BINARY +
                              "' render --seed 1 --duration 200 --count 50 -o d.yt --timings -; "
                              "echo $? > status; } | head -c 1 > /dev/null"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string status = readBytes(folder / "status");
    EXPECT_TRUE(status == "141\n" || status == "0\n") << status;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
    GeneratorSettings settings;
    settings.durationMs = 200;
    const std::vector<std::string> names = folder.fileNames();
    ASSERT_GE(names.size(), 2U); // the status and at least the first file
    for (size_t k = 1; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        const std::string digits = std::to_string(k);
        ASSERT_EQ(names[k - 1], "d-" + std::string(2 - digits.size(), '0') + digits + ".yt");
        EXPECT_EQ(readSequenceValues(folder / names[k - 1]),
                  planInProcess(1, settings, static_cast<int32_t>(k)).state.sequenceBuffer);
    }
}

// Under a file-size limit the program used to be killed by SIGXFSZ without a word, leaving its
// temporary file; now the write fails with the system's reason and the earlier file stays.
TEST(StopSignalTest, FileSizeLimitGivesFileTooLarge) {
    RunEnvironment smallFiles;
    smallFiles.fileSizeLimitBytes = 4096;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"render", "--seed", "1", "-o", "keep.flac"},
          std::vector<std::string>{"render", "--seed", "1", "-o", "keep.ogg"},
          std::vector<std::string>{"render", "--seed", "1", "-o", "keep.yt"},
          std::vector<std::string>{"convert", "big.yt", "keep.wav"}}) {
        const std::string& output = arguments[arguments[0] == "render" ? 4 : 2];
        SCOPED_TRACE(output);
        const TemporaryFolder folder;
        writeSequenceValues(folder / "big.yt", std::vector<double>(4000, 0.25));
        writeBytes(folder / output, "the earlier take");
        const RunResult run = runYammle(folder.path, arguments, smallFiles);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "yammle: cannot write " + output + ": File too large\n");
        EXPECT_EQ(readBytes(folder / output), "the earlier take");
        EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
    }
}

} // namespace

} // namespace yammle
