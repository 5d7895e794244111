// The play subcommand without any audio output device.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

// No sound server (an empty runtime folder, a server address where none listens, so no
// server is started on demand) and no sound card: PortAudio's error text, exit code 1.
TEST(PlayTest, NoOutputDeviceExitsOneWithTheAudioError) {
    const TemporaryFolder folder;
    writeSequenceValues(folder / "short.yt", std::vector<double>(4410, 0.1));
    std::filesystem::create_directory(folder / "runtime");
    RunEnvironment noSound;
    noSound.set = {{"XDG_RUNTIME_DIR", (folder / "runtime").string()},
                   {"PULSE_SERVER", "unix:" + (folder / "no-server").string()}};
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"play", "short.yt"}, {"play", "--seed", "1", "--duration", "200"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const RunResult run = runYammle(folder.path, arguments, noSound);
        if (run.exitCode == 0) {
            GTEST_SKIP() << "this machine has an audio output device";
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("yammle: audio error: Invalid device"), std::string::npos)
            << run.err;
    }
}

} // namespace

} // namespace yammle
