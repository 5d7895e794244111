// The main loop: every event of the MainWindow goes to the dispatch until a command quits.
#include "app/MainLoop.h"

#include "app/MainWindow.h"

#include <QEventLoop>

namespace yammle {

void runMainLoop(MainWindow& window, ProgramState& state, ActionCommands& commands) {
    QEventLoop loop;
    window.setEventHandler([&](const WindowEvent& event) {
        dispatchEvent(event, state, window, commands);
        if (commands.quitRequested()) {
            loop.exit();
        }
    });
    if (!commands.quitRequested()) {
        loop.exec();
    }
    window.setEventHandler({});
}

} // namespace yammle
