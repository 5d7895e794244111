// The window program without a reachable display: one line on stderr and exit code 1, unless
// it is only asked for its help or version.
#include "CliRunner.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Each of these used to end in Qt's abort (SIGABRT, exit code 134).
TEST(WindowStartTest, UnreachableDisplayGivesOneLineAndExitCodeOne) {
    const std::vector<std::vector<std::pair<std::string, std::string>>> displays = {
        {{"DISPLAY", ":987"}},
        {{"DISPLAY", "garbage"}},
        {{"WAYLAND_DISPLAY", "wayland-987"}},
        {{"DISPLAY", ":987"}, {"QT_QPA_PLATFORM", "no-such-platform"}},
    };
    const TemporaryFolder folder;
    for (const auto& display : displays) {
        SCOPED_TRACE(display[0].second);
        RunEnvironment environment;
        environment.set = display;
        for (const std::string name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            if (std::none_of(display.begin(), display.end(),
                             [&name](const auto& setting) { return setting.first == name; })) {
                environment.unset.push_back(name);
            }
        }
        environment.set.emplace_back("XDG_RUNTIME_DIR", folder.path.string());
        const RunResult run =
            runProgram("timeout", folder.path, {"20", YAMMLE_TOLVEX_BINARY}, environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("yammle-tolvex: no display can be reached", 0), 0U) << run.err;
    }
}

// The manual page is made from these answers at build time, where there may be no display.
TEST(WindowStartTest, HelpAndVersionNeedNoDisplay) {
    const TemporaryFolder folder;
    RunEnvironment environment;
    environment.unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    struct Case {
        std::vector<std::string> arguments;
        std::string expectedStart;
    };
    for (const Case& c : std::vector<Case>{
             {{"--help"}, "Opens the Yammle Tolvex window"},
             {{"-h"}, "Opens the Yammle Tolvex window"},
             {{"-platform", "xcb", "--version"}, "yammle-tolvex " YAMMLE_PROGRAM_VERSION "\n"},
         }) {
        SCOPED_TRACE(c.arguments.back());
        std::vector<std::string> arguments = {"20", YAMMLE_TOLVEX_BINARY};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = runProgram("timeout", folder.path, arguments, environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind(c.expectedStart, 0), 0U) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

} // namespace

} // namespace yammle
