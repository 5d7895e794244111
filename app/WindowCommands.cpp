// The window's action commands: Play, Open, Save, the voices, Export, About and Help, over the real
// parts.
#include "app/WindowCommands.h"

#include "app/ExportCommand.h"
#include "app/HelpWindow.h"
#include "app/InfoTexts.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/OpenSaveCommands.h"
#include "app/PlayCommand.h"
#include "app/QtText.h"
#include "app/UserInputBlocker.h"
#include "app/VoiceCommands.h"

namespace yammle {

WindowCommands::WindowCommands(ProgramState& state, RandomSource& random, MainWindow& window,
                               CommandDialogs& dialogs, PortAudioCalls& portAudio)
    : state(state), random(random), window(window), dialogs(dialogs), player(*this, portAudio) {}

void WindowCommands::play() {
    const UserInputBlocker inputDuringPlanning;
    endIfFailed(playCommand(state, random, window, player));
}

bool WindowCommands::open() {
    return openCommand(state, dialogs, window);
}

void WindowCommands::playLoaded() {
    endIfFailed(playSequence(state, player));
}

void WindowCommands::save() {
    saveCommand(state, dialogs);
}

void WindowCommands::openVoice() {
    openVoiceCommand(state, dialogs, window, *this);
}

void WindowCommands::saveVoice() {
    saveVoiceCommand(dialogs, window);
}

void WindowCommands::exportAudio() {
    exportAudioCommand(state, dialogs);
}

void WindowCommands::showAbout() {
    showMessageBox(QStringLiteral("About"), toQString(withLineFeeds(ABOUT_TEXT)));
}

void WindowCommands::showHelp() {
    openHelpWindow(&window);
}

void WindowCommands::reportAudioError(std::string_view errorText) {
    showMessageBox(QString(), toQString(errorText));
}

void WindowCommands::endIfFailed(bool played) {
    // The error was shown; the window does not come back and the program ends with code 0.
    if (!played) {
        quit();
    }
}

} // namespace yammle
