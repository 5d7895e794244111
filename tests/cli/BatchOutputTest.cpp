// A batch of render or say, whose files are flushed to disk once at its end: the same bytes as
// files flushed one by one, every file in place, and the files before a failure kept.
#include "CliRunner.h"
#include "file/OutputFile.h"
#include "file/SequenceOutput.h"
#include "file/TimingsJson.h"
#include "sequence/BabbleSeeds.h"
#include "support/ReferencePlanning.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr uint32_t SEED = 6;

// Writes what `render --seed 6 --count 3 --timings t.json -o NAME` writes, file by file in
// process, each file flushed and put into place on its own.
void writeOneByOne(const TemporaryFolder& folder, const std::string& stem, const std::string& ext,
                   OutputKind kind) {
    std::string timings = timingsOpening();
    for (int32_t k = 1; k <= 3; ++k) {
        const ReferenceRun prefix = planInProcess(babbleSeed(SEED, k), GeneratorSettings{}, 1);
        const std::string name = stem + "-" + std::to_string(k) + ext;
        ASSERT_TRUE(writeSequenceOutput(folder / name, kind, AudioFormat{},
                                        prefix.state.sequenceBuffer,
                                        prefix.state.appState.totalSamples)
                        .written);
        const TimingsEntry entry{k,
                                 babbleSeed(SEED, k),
                                 GeneratorSettings{},
                                 prefix.state.settings.durationMs,
                                 prefix.state.appState.totalSamples,
                                 name,
                                 SAMPLE_RATE_HZ,
                                 prefix.plans.back()};
        timings += timingsEntry(entry, k == 1);
    }
    timings += timingsClosing();
    ASSERT_TRUE(writeOutputFile(folder / "t.json", std::as_bytes(std::span(timings))));
}

TEST(BatchOutputTest, FilesFlushedOnceEqualFilesFlushedOneByOne) {
    struct Case {
        std::string ext;
        OutputKind kind;
    };
    for (const Case& c : {Case{".yt", OutputKind::Sequence}, Case{".wav", OutputKind::Wav}}) {
        SCOPED_TRACE(c.ext);
        const TemporaryFolder batch;
        const TemporaryFolder oneByOne;
        // A file of the batch replaces an existing one.
        writeBytes(batch / ("b-2" + c.ext), "an earlier take");
        const RunResult run =
            runYammle(batch.path, {"render", "--seed", std::to_string(SEED), "--count", "3",
                                   "--timings", "t.json", "-o", "b" + c.ext});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        writeOneByOne(oneByOne, "b", c.ext, c.kind);
        const std::vector<std::string> names = {"b-1" + c.ext, "b-2" + c.ext, "b-3" + c.ext,
                                                "t.json"};
        // Every file in place and no temporary file left beside them.
        ASSERT_EQ(batch.fileNames(), names);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(readBytes(batch / name), readBytes(oneByOne / name));
        }
    }
}

// The second of three files cannot be written: the first stays in place, whole, the third is
// never made, and neither the timings nor any temporary file is left.
TEST(BatchOutputTest, AFailureKeepsTheFilesBeforeIt) {
    for (const std::string ext : {".yt", ".wav"}) {
        SCOPED_TRACE(ext);
        const TemporaryFolder folder;
        const TemporaryFolder oneByOne;
        std::filesystem::create_directory(folder / ("b-2" + ext));
        const RunResult run =
            runYammle(folder.path, {"render", "--seed", std::to_string(SEED), "--count", "3",
                                    "--timings", "t.json", "-o", "b" + ext});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "yammle: cannot write b-2" + ext + ": Is a directory\n");
        EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"b-1" + ext, "b-2" + ext}));
        writeOneByOne(oneByOne, "b", ext, ext == ".yt" ? OutputKind::Sequence : OutputKind::Wav);
        EXPECT_EQ(readBytes(folder / ("b-1" + ext)), readBytes(oneByOne / ("b-1" + ext)));
    }
}

// say with a lines file writes a batch the same way.
TEST(BatchOutputTest, AFailureKeepsTheLinesSpokenBeforeIt) {
    const TemporaryFolder folder;
    writeBytes(folder / "lines.txt", "Where to?\nHello there, friend!\nNot now.\n");
    ASSERT_EQ(runYammle(folder.path, {"say", "Where to?", "-o", "alone.wav"}).exitCode, 0);
    std::filesystem::create_directory(folder / "s-2.wav");
    const RunResult run = runYammle(folder.path, {"say", "--lines", "lines.txt", "-o", "s.wav"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "yammle: cannot write s-2.wav: Is a directory\n");
    EXPECT_EQ(folder.fileNames(),
              (std::vector<std::string>{"alone.wav", "lines.txt", "s-1.wav", "s-2.wav"}));
    EXPECT_EQ(readBytes(folder / "s-1.wav"), readBytes(folder / "alone.wav"));
}

} // namespace

} // namespace yammle
