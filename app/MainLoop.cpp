// The main loop: every event of the MainWindow goes to the dispatch until quitRequested.
#include "app/MainLoop.h"

#include "app/MainWindow.h"

#include <QEventLoop>

namespace yammle {

void runMainLoop(MainWindow& window, ProgramState& state, ActionCommands& commands) {
    QEventLoop loop;
    window.setEventHandler([&](const WindowEvent& event) {
        dispatchEvent(event, state, window, commands);
        if (state.appState.quitRequested != 0) {
            loop.exit();
        }
    });
    if (state.appState.quitRequested == 0) {
        loop.exec();
    }
    window.setEventHandler({});
}

} // namespace yammle
