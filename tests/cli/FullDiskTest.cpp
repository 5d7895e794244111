// Writing to a full disk: one line naming the file and the system's reason, nothing left.
#include "CliRunner.h"

#include <sys/mount.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// A file system of 12 KiB, too small for any of the outputs below; only root may mount one.
class FullDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::mount("tmpfs", folder.path.c_str(), "tmpfs", 0, "size=12k") != 0) {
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
// This is a bug in libsndfile" plus a stray line, and .yt no reason at all.
TEST_F(FullDiskTest, SaysNoSpaceLeftOnDevice) {
    for (const std::string name : {"a.flac", "a.ogg", "a.wav", "a.yt"}) {
        SCOPED_TRACE(name);
        const RunResult run =
            runYammle(folder.path, {"render", "--seed", "2", "--duration", "8000", "-o", name});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "yammle: cannot write " + name + ": No space left on device\n");
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{});
    }
}

} // namespace

} // namespace yammle
