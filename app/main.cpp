// The desktop program's entry: start-up, the main loop and shut-down.
#include "app/DisplayStartup.h"
#include "app/HelpAndVersion.h"
#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "app/PlayImage.h"
#include "app/QtCommandDialogs.h"
#include "app/WindowCommands.h"
#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "playback/PortAudioCalls.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string_view>

#include <QApplication>

namespace yammle {

namespace {

bool isUnsetOrEmpty(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr || *value == '\0';
}

// Qt aborts, dumping core where that is enabled, when its X11 platform finds no display.
// The common case, no display at all, gets a plain message and exit code 1 instead.
bool lacksDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool x11 = platform == nullptr || std::string_view(platform).starts_with("xcb");
    return x11 && isUnsetOrEmpty("DISPLAY") && isUnsetOrEmpty("WAYLAND_DISPLAY");
}

} // namespace

} // namespace yammle

int main(int argc, char* argv[]) {
    using namespace yammle;
    if (const std::optional<int> exitCode = answerHelpOrVersion(argc, argv, std::cout)) {
        return *exitCode;
    }
    if (lacksDisplay()) {
        std::cerr << "yammle-tolvex: no display to open the window on (DISPLAY is not set)\n";
        return 1;
    }
    std::optional<DisplayStartup> startup(std::in_place);
    QApplication application(argc, argv);
    startup.reset();
    QApplication::setQuitOnLastWindowClosed(false); // only a command that quits ends the program

    ProgramState state; // the settings' start values, totalSamples 88200, one-sample buffers
    MersenneRandomSource random(std::random_device{}());

    MainWindow window(makePlayImage());
    window.show();
    if (!window.isVisible()) {
        std::cerr << "yammle-tolvex: the main window cannot be opened\n";
        return 1;
    }
    QtCommandDialogs dialogs(&window);
    WindowCommands commands(state, random, window, dialogs, systemPortAudio());

    runMainLoop(window, state, commands);
    // Shut-down: the windows, the picture and the fonts go with their owners on return.
    return 0;
}
