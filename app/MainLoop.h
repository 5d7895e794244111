// The main loop: every event of the MainWindow goes to the dispatch until quitRequested.
#pragma once

#include "app/EventDispatch.h"
#include "core/ProgramState.h"

namespace yammle {

class MainWindow;

// Handles events until a command sets quitRequested; returns at once if it is already set.
void runMainLoop(MainWindow& window, ProgramState& state, ActionCommands& commands);

} // namespace yammle
