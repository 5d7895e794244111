// Where render writes: regular files replaced atomically, devices, pipes and standard output
// written in place, links followed (outputs that clash: OutputClashTest).
#include "CliRunner.h"

#include <atomic>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

bool isCharacterDevice(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// A private copy of /dev/null (major 1, minor 3): writing to it must leave it a device. Only
// root may make one.
bool makeNullDevice(const std::filesystem::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// Each case used to replace the device or the link with a regular file (or, for the dangling
// link, the link itself).
TEST(OutputTargetTest, DevicesStayDevicesAndLinksAreFollowed) {
    {
        const TemporaryFolder probe;
        if (!makeNullDevice(probe / "null")) {
            GTEST_SKIP() << "making a device file needs root (and a file system that allows it)";
        }
    }
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases = {
        {"timings to a device", {"-o", "out.wav", "--timings", "null"}},
        {"sound file to a link to a device", {"-o", "to-null.wav"}},
        {"timings to a link to a device", {"-o", "out.wav", "--timings", "to-null.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        ASSERT_TRUE(makeNullDevice(folder / "null"));
        std::filesystem::create_symlink("null", folder / "to-null.wav");
        std::filesystem::create_symlink("null", folder / "to-null.json");
        std::vector<std::string> arguments = {"render", "--seed", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(isCharacterDevice(folder / "null"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "to-null.wav"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "to-null.json"));
        for (const std::string& name : folder.fileNames()) {
            EXPECT_NE(name[0], '.') << "temporary file left: " << name;
        }
    }
}

TEST(OutputTargetTest, LinksToFilesReplaceTheirTargetAndDanglingLinksCreateIt) {
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "1", "-o", "direct.wav"}).exitCode, 0);
    std::filesystem::create_directory(folder / "takes");
    writeBytes(folder / "takes/old.wav", "the earlier take");
    std::filesystem::create_symlink("takes/old.wav", folder / "link.wav");
    std::filesystem::create_symlink("takes/new.wav", folder / "dangling.wav");
    for (const std::string link : {"link.wav", "dangling.wav"}) {
        SCOPED_TRACE(link);
        const RunResult run = runYammle(folder.path, {"render", "--seed", "1", "-o", link});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / link));
        EXPECT_EQ(readBytes(folder / link), readBytes(folder / "direct.wav"));
    }
    const auto takes = std::filesystem::directory_iterator(folder / "takes");
    EXPECT_EQ(std::distance(begin(takes), end(takes)), 2) << "old.wav, new.wav and nothing else";
}

// Standard output is written through the descriptor the program was given; the link
// /dev/stdout itself used to be replaced (as root) or could not be written (as a user).
TEST(OutputTargetTest, TimingsGoToStandardOutput) {
    const TemporaryFolder folder;
    ASSERT_EQ(
        runYammle(folder.path, {"render", "--seed", "2", "-o", "a.wav", "--timings", "t.json"})
            .exitCode,
        0);
    for (const std::string name : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(name);
        const RunResult run =
            runYammle(folder.path, {"render", "--seed", "2", "-o", "a.wav", "--timings", name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, readBytes(folder / "t.json"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
}

// Reads a FIFO in the background. Its end is open for reading from construction on, so that a
// writer started afterwards always finds a reader, however late the reading thread runs.
class PipeReader {
  public:
    explicit PipeReader(const std::filesystem::path& pipe)
        : descriptor_(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK)),
          received_(std::async(std::launch::async, [this] { return readUntilWritten(); })) {}
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    ~PipeReader() {
        written_ = true;
        if (received_.valid()) {
            received_.wait();
        }
        ::close(descriptor_);
    }

    // Everything written, once the writer has finished.
    std::string bytesOnceWritten() {
        written_ = true;
        return received_.get();
    }

  private:
    // A read finds nothing both before the writer opens the pipe and after it closes it; the
    // second is told from the first by written_.
    std::string readUntilWritten() {
        std::string bytes;
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
            if (count > 0) {
                bytes.append(buffer, static_cast<size_t>(count));
            } else if (count == 0 && written_) {
                return bytes;
            } else {
                pollfd waiting{descriptor_, POLLIN, 0};
                (void)::poll(&waiting, 1, 5);
            }
        }
    }

    int descriptor_;
    std::atomic<bool> written_{false};
    std::future<std::string> received_;
};

// piped.EXT and direct.EXT hold the same samples. Ogg streams differ in their random serial
// number, so what the files decode to is compared.
void expectSameSound(const TemporaryFolder& folder, const std::string& extension) {
    for (const std::string name : {"piped", "direct"}) {
        ASSERT_EQ(runYammle(folder.path, {"convert", name + extension, name + ".wav"}).exitCode, 0);
    }
    EXPECT_EQ(readBytes(folder / "piped.wav"), readBytes(folder / "direct.wav"));
}

// Sound to standard output: "-" with the kind of file that --format names.
TEST(OutputTargetTest, SoundGoesToStandardOutput) {
    const TemporaryFolder folder;
    for (const std::string kind : {"yt", "flac", "ogg"}) {
        SCOPED_TRACE(kind);
        const RunResult run =
            runYammle(folder.path, {"render", "--seed", "4", "-o", "-", "--format", kind});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        writeBytes(folder / ("piped." + kind), run.out);
        ASSERT_EQ(
            runYammle(folder.path, {"render", "--seed", "4", "-o", "direct." + kind}).exitCode, 0);
        expectSameSound(folder, "." + kind);
    }
    EXPECT_EQ(readBytes(folder / "piped.yt"), readBytes(folder / "direct.yt"));
}

// A FIFO is written in place for the program reading it, in every kind that can be streamed
// (a FLAC stream whose length could not be filled in reads back whole); with nobody reading,
// the renderer says so at once instead of waiting for a reader.
TEST(OutputTargetTest, PipesAreWrittenInPlaceAndNeverWaitedOn) {
    const TemporaryFolder folder;
    for (const std::string extension : {".yt", ".flac", ".ogg"}) {
        SCOPED_TRACE(extension);
        const std::string pipe = "pipe" + extension;
        ASSERT_EQ(::mkfifo((folder / pipe).c_str(), 0600), 0);
        PipeReader reader(folder / pipe);
        const RunResult run = runYammle(folder.path, {"render", "--seed", "3", "-o", pipe});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        writeBytes(folder / ("piped" + extension), reader.bytesOnceWritten());
        ASSERT_EQ(
            runYammle(folder.path, {"render", "--seed", "3", "-o", "direct" + extension}).exitCode,
            0);
        expectSameSound(folder, extension);
    }

    const RunResult unread = runProgram(
        "timeout", folder.path, {"10", YAMMLE_BINARY, "render", "--seed", "3", "-o", "pipe.yt"});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_EQ(unread.err, "yammle: cannot write pipe.yt: no program reads from it\n");
}

// A name of 250 characters is legal; its temporary name used to be too long to create.
TEST(OutputTargetTest, LongestNamesCanBeWritten) {
    const TemporaryFolder folder;
    const std::string name = std::string(246, 'n') + ".wav";
    const RunResult run = runYammle(folder.path, {"render", "--seed", "1", "-o", name});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{name});
}

} // namespace

} // namespace yammle
