// A render stopped by a signal or by the file-size limit: no temporary file is left, and the
// user is told why and what was finished.
#include "CliRunner.h"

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

// Each signal used to end the program with its temporary sound and timings files left behind.
TEST(StopSignalTest, StopSignalsDuringABatchLeaveNoTemporaryFile) {
    struct Case {
        int signalNumber;
        const char* name;
    };
    for (const Case c :
         {Case{SIGINT, "SIGINT"}, Case{SIGTERM, "SIGTERM"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        RunningProgram render(
            YAMMLE_BINARY, folder.path,
            {"render", "--seed", "1", "--count", "5000", "-o", "o.flac", "--timings", "t.json"},
            {});
        // Wait until the batch is under way: its third file is in place.
        for (int wait = 0; wait < 3000 && !std::filesystem::exists(folder / "o-0003.flac");
             ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(render.id(), c.signalNumber);
        const RunResult run = render.finish();
        EXPECT_EQ(run.exitCode, 128 + c.signalNumber);
        EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
        const size_t finished = folder.fileNames().size();
        EXPECT_GE(finished, 3U);
        EXPECT_EQ(run.err, std::string("yammle: stopped by ") + c.name + "; " +
                               std::to_string(finished) +
                               " of 5000 output files were finished, no temporary file is left\n");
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
