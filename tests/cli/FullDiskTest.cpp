// Writing to a full disk: one line naming the file and the system's reason, nothing left.
#include "CliRunner.h"
#include "support/ReferencePlanning.h"

#include <sys/mount.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// A file system of 12 KiB, too small for any of the outputs below; only root may mount one.
class FullDiskTest : public ::testing::Test {
  protected:
    [[nodiscard]] virtual const char* mountOptions() const { return "size=12k"; }

    void SetUp() override {
        if (::mount("tmpfs", folder.path.c_str(), "tmpfs", 0, mountOptions()) != 0) {
            GTEST_SKIP() << "mounting a small file system needs root";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            ::umount(folder.path.c_str());
        }
    }

    TemporaryFolder folder;
    bool mounted = false;
};

// FLAC used to say "problem with initialization of the flac decoder", Ogg "No error defined ...
// This is a bug in libsndfile" plus a stray line, and .yt no reason at all. A 2 s sound file is
// written out only when it is complete, an 8 s one also on the way.
TEST_F(FullDiskTest, SaysNoSpaceLeftOnDevice) {
    for (const std::string duration : {"8000", "2000"}) {
        for (const std::string name : {"a.flac", "a.ogg", "a.wav", "a.yt"}) {
            SCOPED_TRACE(name + ", " + duration + " ms");
            const RunResult run = runYammle(
                folder.path, {"render", "--seed", "2", "--duration", duration, "-o", name});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "yammle: cannot write " + name + ": No space left on device\n");
            EXPECT_EQ(folder.fileNames(), std::vector<std::string>{});
        }
    }
}

// A file system of 4 MiB: room for the first 2.8 MB sequence file of a batch, not the second.
class BatchOnSmallDiskTest : public FullDiskTest {
  protected:
    [[nodiscard]] const char* mountOptions() const override { return "size=4m"; }
};

// The batch's files wait unflushed under temporary names; when the second fills the disk, the
// first is still flushed and put into place whole, and no temporary file is left.
TEST_F(BatchOnSmallDiskTest, KeepsTheFilesBeforeTheFullDisk) {
    const RunResult run = runYammle(
        folder.path, {"render", "--seed", "2", "--duration", "8000", "--count", "3", "-o", "b.yt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "yammle: cannot write b-2.yt: No space left on device\n");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"b-1.yt"});
    GeneratorSettings settings;
    settings.durationMs = 8000;
    EXPECT_EQ(readSequenceValues(folder / "b-1.yt"),
              planInProcess(2, settings, 1).state.sequenceBuffer);
}

} // namespace

} // namespace yammle
