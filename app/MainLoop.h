// The main loop: every event of the MainWindow goes to the dispatch until a command quits.
#pragma once

#include "app/EventDispatch.h"
#include "core/ProgramState.h"

namespace yammle {

class MainWindow;

// Handles events until a command quits; returns at once if one already has.
void runMainLoop(MainWindow& window, ProgramState& state, ActionCommands& commands);

} // namespace yammle
