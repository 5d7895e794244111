/*
 * Checks that sequences survive a save and a load, and that a failure on either side leaves the
 * old data alone. A buffer holds its samples followed by one trailing element. A save writes them
 * all as 8-byte doubles, so the next load counts the saved trailing element as a sample and puts a
 * new one behind it. Loading works on the caller's existing buffer, whose earlier contents can
 * decide the new trailing element; the tests therefore prefill it with recognisable values. They
 * use real files in a folder of their own, and one test forks to make a write fail.
 */
#include "file/SequenceFile.h"

#include "support/ByteFiles.h"
#include "support/TemporaryFolder.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// A fresh folder for each test.
class SequenceFileTest : public testing::Test {
  protected:
    fs::path file(const char* name) const { return folder / name; }
    // Counting entries shows whether a save left anything beside its target.
    size_t entriesInFolder() const { return folder.fileNames().size(); }

    TemporaryFolder folder;
};

// 1.0 and -2.5 as little-endian IEEE 754 doubles.
const Bytes ONE("\0\0\0\0\0\0\xF0\x3F", 8);
// The explicit length is needed because the bytes begin with zeros: without it the string would
// end at the first one and be empty.
const Bytes MINUS_TWO_AND_A_HALF("\0\0\0\0\0\0\x04\xC0", 8);

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST_F(SequenceFileTest, SavesEveryElementLittleEndianAndLoadsItBack) {
    const SequenceBuffer saved = {1.0, -2.5, 0.0};
    ASSERT_TRUE(saveSequenceFile(file("take.yt"), saved));
    EXPECT_EQ(readBytes(file("take.yt")), concat({ONE, MINUS_TWO_AND_A_HALF, Bytes(8, '\0')}));

    // The trailing element becomes the last sample; the new trailing element is 0.0.
    SequenceBuffer loaded(1, 0.0);
    // Starts at a value the file cannot give, so a load that forgot to set the count would be
    // noticed.
    int32_t totalSamples = 88200;
    ASSERT_TRUE(loadSequenceFile(file("take.yt"), loaded, totalSamples));
    EXPECT_EQ(totalSamples, 3);
    EXPECT_EQ(loaded, (SequenceBuffer{1.0, -2.5, 0.0, 0.0}));
    EXPECT_EQ(entriesInFolder(), 1u); // no temporary file left behind
}

TEST_F(SequenceFileTest, SavingTheStartBufferWritesEightZeroBytes) {
    ASSERT_TRUE(saveSequenceFile(file("empty.yt"), SequenceBuffer(1, 0.0)));
    EXPECT_EQ(readBytes(file("empty.yt")), Bytes(8, '\0'));
}

TEST_F(SequenceFileTest, AnIncompleteFinalGroupLandsInTheTrailingElement) {
    // 12 bytes: one sample, and 4 bytes in the first (lowest) bytes of the trailing element,
    // which keeps its upper bytes from before.
    writeBytes(file("twelve"), concat({ONE, Bytes{1, 2, 3, 4}}));
    // With one whole sample in the file, index 1 becomes the trailing element. Its 0.5 is
    // 0x3FE0000000000000, and the file's four bytes replace only the low half, giving
    // 0x3FE0000004030201. The -2.5 behind it is dropped.
    SequenceBuffer buffer = {0.5, 0.5, -2.5};
    int32_t totalSamples = 2;
    ASSERT_TRUE(loadSequenceFile(file("twelve"), buffer, totalSamples));
    EXPECT_EQ(totalSamples, 1);
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0], 1.0);
    EXPECT_EQ(std::bit_cast<uint64_t>(buffer[1]), 0x3FE0'0000'0403'0201u); // 0.5 underneath
}

TEST_F(SequenceFileTest, OneToSevenBytesGiveNoSamples) {
    for (size_t size = 1; size <= 7; ++size) {
        SCOPED_TRACE(size);
        writeBytes(file("short"), Bytes(size, '\xFF'));
        SequenceBuffer buffer(1, 0.0);
        int32_t totalSamples = 88200;
        ASSERT_TRUE(loadSequenceFile(file("short"), buffer, totalSamples));
        EXPECT_EQ(totalSamples, 0);
        ASSERT_EQ(buffer.size(), 1u);
        // Size 3 shifts by 40 and leaves 0xFFFFFF: three bytes from the file below five zero bytes
        // of the old 0.0. Starting at size 1 keeps the shift below 64, where it would be
        // undefined.
        auto expected = ~uint64_t{0} >> (64 - 8 * size);
        EXPECT_EQ(std::bit_cast<uint64_t>(buffer[0]), expected);
    }
}

TEST_F(SequenceFileTest, TheTrailingElementKeepsItsValueOrStartsAtZero) {
    writeBytes(file("two"), concat({ONE, ONE}));
    // After two samples the trailing element sits at index 2, so 0.3 stays and 0.4 is cut off. The
    // shorter buffer below has nothing at that index and gets 0.0.
    SequenceBuffer longer = {0.1, 0.2, 0.3, 0.4};
    int32_t totalSamples = 3;
    ASSERT_TRUE(loadSequenceFile(file("two"), longer, totalSamples));
    EXPECT_EQ(longer, (SequenceBuffer{1.0, 1.0, 0.3}));

    SequenceBuffer shorter = {0.1};
    ASSERT_TRUE(loadSequenceFile(file("two"), shorter, totalSamples));
    EXPECT_EQ(shorter, (SequenceBuffer{1.0, 1.0, 0.0}));
}

TEST_F(SequenceFileTest, FailedLoadsChangeNothing) {
    writeBytes(file("empty"), {});
    // 8 × 2^31 bytes: one sample more than a 32-bit totalSamples can count. Sparse, so it
    // takes no space.
    { std::ofstream create(file("huge")); }
    // The uint64_t makes the shift 64 bits wide; 8 × 2^31 is 2^34 bytes, too large for an int.
    fs::resize_file(file("huge"), uint64_t{8} << 31);
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"an empty file", file("empty")},
        {"a missing file", file("missing")},
        {"a folder", folder.path},
        {"too many samples", file("huge")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceBuffer buffer = {0.25, 0.5};
        int32_t totalSamples = 1;
        EXPECT_FALSE(loadSequenceFile(c.path, buffer, totalSamples));
        EXPECT_EQ(buffer, (SequenceBuffer{0.25, 0.5}));
        EXPECT_EQ(totalSamples, 1);
    }
}

TEST_F(SequenceFileTest, SavingIntoAMissingFolderFails) {
    EXPECT_FALSE(saveSequenceFile(folder.path / "missing" / "take.yt", SequenceBuffer(4, 0.5)));
    // A save must not create missing folders on its way to failing.
    EXPECT_FALSE(fs::exists(folder.path / "missing"));
}

TEST_F(SequenceFileTest, ASaveThatFailsMidwayLeavesTheOldFileIntact) {
    const Bytes old = concat({ONE, MINUS_TWO_AND_A_HALF});
    writeBytes(file("take.yt"), old);

    // In a child process, limit file sizes to 4 KiB and save 80 KiB: the write fails with
    // EFBIG (the signal that would end the process is ignored).
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit, which runs no destructors or exit handlers. Returning
    // instead would let it carry on with the test run and tear down the fixture that the parent
    // still uses.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = saveSequenceFile(file("take.yt"), SequenceBuffer(10000, 0.5));
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended by itself; a child killed by a
    // signal fails here instead of passing for a reported failure.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the save should have reported failure";
    EXPECT_EQ(readBytes(file("take.yt")), old);
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(SequenceFileTest, ReplacingAFileKeepsItsPermissions) {
    writeBytes(file("take.yt"), ONE);
    // Owner-only access differs from what a new file gets under a common umask such as 022, which
    // would be 0644, so permissions that were not carried over would show.
    fs::permissions(file("take.yt"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(saveSequenceFile(file("take.yt"), SequenceBuffer{-2.5}));
    EXPECT_EQ(readBytes(file("take.yt")), MINUS_TWO_AND_A_HALF);
    EXPECT_EQ(fs::status(file("take.yt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SequenceFileTest, SavingThroughALinkReplacesTheLinkedFile) {
    writeBytes(file("real.yt"), ONE);
    fs::create_symlink(file("real.yt"), file("link.yt"));
    // Renaming a new file onto link.yt would replace the link itself and leave real.yt with its
    // old contents. The save therefore has to reach the link's target, and the two checks below
    // cover both halves of that.
    ASSERT_TRUE(saveSequenceFile(file("link.yt"), SequenceBuffer{-2.5}));
    EXPECT_TRUE(fs::is_symlink(file("link.yt")));
    EXPECT_EQ(readBytes(file("real.yt")), MINUS_TWO_AND_A_HALF);
}

} // namespace

} // namespace yammle
