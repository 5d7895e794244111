// Files put into place together: nothing under a final name before the batch's end, a failed
// rename keeps the files before it, and a stop signal puts the finished files into place (or, for
// the files of one output, none of them).
#include "file/OutputBatch.h"

#include "file/OutputFile.h"
#include "file/TemporaryFileRegistry.h"
#include "support/ByteFiles.h"
#include "support/TemporaryFolder.h"

#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Contents of different sizes: empty, one byte, a few pages with every byte value.
std::vector<std::string> contents() {
    std::string pages;
    for (int i = 0; i < 3 * 4096 + 17; ++i) {
        pages.push_back(static_cast<char>(i * 7 % 256));
    }
    return {"", "x", pages};
}

std::string nameOf(size_t k) {
    return "out-" + std::to_string(k) + ".bin";
}

// Writes bytes through an OutputFile of the batch and commits it.
void writeToBatch(const std::filesystem::path& path, const std::string& bytes, OutputBatch& batch,
                  FileRole role = FileRole::Output) {
    OutputFile file(path, &batch, role);
    ASSERT_TRUE(file.open() && file.write(bytes) && file.commit()) << file.error();
}

TEST(OutputBatchTest, FilesAppearWholeOnlyWhenPutInPlace) {
    const TemporaryFolder folder;
    writeBytes(folder / nameOf(2), "old");
    ::chmod((folder / nameOf(2)).c_str(), 0640);
    const std::vector<std::string> bytes = contents();
    OutputBatch batch;
    for (size_t k = 0; k < bytes.size(); ++k) {
        writeToBatch(folder / nameOf(k), bytes[k], batch);
    }
    EXPECT_EQ(readBytes(folder / nameOf(2)), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / nameOf(0)));

    ASSERT_TRUE(batch.putInPlace()) << batch.error();
    std::vector<std::string> names;
    for (size_t k = 0; k < bytes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(readBytes(folder / nameOf(k)), bytes[k]);
        names.push_back(nameOf(k));
    }
    EXPECT_EQ(folder.fileNames(), names); // no temporary file left
    EXPECT_EQ(std::filesystem::status(folder / nameOf(2)).permissions(),
              std::filesystem::perms(0640)); // a replaced file keeps its permissions
}

TEST(OutputBatchTest, AFailedRenameKeepsTheFilesBeforeItAndRemovesTheRest) {
    const TemporaryFolder folder;
    OutputBatch batch;
    for (size_t k = 0; k < 3; ++k) {
        writeToBatch(folder / nameOf(k), "data " + std::to_string(k), batch);
    }
    // Meanwhile a folder with something in it took the second name: no file replaces it.
    std::filesystem::create_directory(folder / nameOf(1));
    writeBytes(folder / nameOf(1) / "inside", "kept");

    EXPECT_FALSE(batch.putInPlace());
    EXPECT_EQ(batch.failedName(), folder / nameOf(1));
    EXPECT_EQ(batch.error(), "Is a directory");
    EXPECT_EQ(readBytes(folder / nameOf(0)), "data 0");
    EXPECT_EQ(readBytes(folder / nameOf(1) / "inside"), "kept");
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{nameOf(0), nameOf(1)}));
}

// What the stop-signal handler does: the finished files go into place and the outputs among
// them are counted, the file still being written is removed.
TEST(OutputBatchTest, AStopPutsTheFinishedFilesInPlaceAndRemovesTheUnfinished) {
    const TemporaryFolder folder;
    OutputBatch batch;
    writeToBatch(folder / nameOf(0), "first", batch);
    writeToBatch(folder / nameOf(1), "second", batch);
    writeToBatch(folder / "timings.json", "{}", batch, FileRole::Companion);
    OutputFile unfinished(folder / nameOf(2), &batch);
    ASSERT_TRUE(unfinished.open() && unfinished.write("half"));
    const int32_t before = filesPutInPlace();

    putFinishedFilesInPlace();
    removeTemporaryFiles();
    EXPECT_EQ(filesPutInPlace() - before, 2);
    EXPECT_EQ(readBytes(folder / nameOf(0)), "first");
    EXPECT_EQ(readBytes(folder / nameOf(1)), "second");
    EXPECT_EQ(readBytes(folder / "timings.json"), "{}");
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{nameOf(0), nameOf(1), "timings.json"}));
}

// Files that make one output (a sound and its manifest): a stop before putInPlace() removes
// them all, finished or not. A batch begun after that keeps its finished files again.
TEST(OutputBatchTest, AStopBeforeTheEndRemovesAllFilesOfOneOutput) {
    const TemporaryFolder folder;
    {
        OutputBatch unit(OutputBatch::OnStop::AllOrNone);
        writeToBatch(folder / "s.wav", "sound", unit);
        writeToBatch(folder / "s.json", "{}", unit, FileRole::Companion);
        putFinishedFilesInPlace();
        removeTemporaryFiles();
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{});
    }
    OutputBatch batch;
    writeToBatch(folder / "later.wav", "kept", batch);
    putFinishedFilesInPlace();
    removeTemporaryFiles();
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"later.wav"});
}

} // namespace

} // namespace yammle
