/*
 * Checks the folder choice on fixed strings first, where no real file system matters, and then on
 * the running test program itself. In both, the result ends in a slash, so a file name can be
 * appended directly.
 */
#include "file/DefaultDirectory.h"

#include "file/SequenceFile.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

TEST(DefaultDirectory, ProgramFolderUnlessItIsTheTemporaryDirectory) {
    struct Case {
        const char* programPath;
        const char* tempDirectory;
        const char* workingDirectory;
        const char* expected;
    };
    // Only the temporary directory itself counts, with or without its final slash: /tmp/sub is
    // kept although it lies below /tmp. A program directly under / has the folder "/", which must
    // not shrink to an empty string.
    const Case cases[] = {
        {"/opt/yammle/bin/yammle-tolvex", "/tmp", "/home/ann", "/opt/yammle/bin/"},
        {"/tmp/yammle-tolvex", "/tmp", "/home/ann", "/home/ann/"},
        {"/tmp/yammle-tolvex", "/tmp/", "/home/ann/", "/home/ann/"},
        {"/tmp/yammle-tolvex", "/TMP", "/home/ann", "/tmp/"}, // compared case by case
        {"/tmp/sub/yammle-tolvex", "/tmp", "/home/ann", "/tmp/sub/"},
        {"/yammle-tolvex", "/tmp", "/home/ann", "/"},
        {"/yammle-tolvex", "/", "/home/ann", "/home/ann/"},
        {"/tmp/yammle-tolvex", "/tmp", "/", "/"},
        {"", "/tmp", "/home/ann", "/home/ann/"}, // the program's path is unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programPath);
        EXPECT_EQ(chooseDefaultDirectory(c.programPath, c.tempDirectory, c.workingDirectory),
                  c.expected);
    }
}

TEST(DefaultDirectory, IsTheTestProgramsOwnFolder) {
    const std::string folder = defaultDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Ties the test to the executable's name: renaming file_core_tests makes this fail.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "file_core_tests"));
}

} // namespace

} // namespace yammle
