// The desktop program's entry: start-up, the main loop and shut-down.
#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "app/PlayImage.h"
#include "app/ProgramState.h"
#include "app/RandomSource.h"
#include "app/WindowCommands.h"
#include "file/QtCommandDialogs.h"
#include "playback/PortAudioCalls.h"

#include <iostream>
#include <random>

#include <QApplication>

int main(int argc, char* argv[]) {
    // Without a display Qt says why on stderr and ends the process with a non-zero code.
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // only quitRequested ends the program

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
