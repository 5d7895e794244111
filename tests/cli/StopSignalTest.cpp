// A render stopped by a signal or by the file-size limit: no temporary file is left, and the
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
        RunningProgram render(
            YAMMLE_BINARY, folder.path,
            {"render", "--seed", "1", "--count", "5000", "-o", "o.flac", "--timings", "t.json"},
            {});
        // Wait until the batch is under way: its fourth file is begun, so three are finished.
        const auto begun = [&folder] {
            const std::vector<std::string> hidden = hiddenNames(folder);
            return std::count_if(hidden.begin(), hidden.end(),
                                 [](const std::string& name) { return name.starts_with(".o-"); });
        };
        for (int wait = 0; wait < 3000 && begun() < 4; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(render.id(), c.signalNumber);
        const RunResult run = render.finish();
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
