// The MainWindow's event dispatch: each control, menu or close event runs one command.
#pragma once

#include "app/ControlPanel.h"
#include "core/ProgramState.h"

#include <cstdint>

namespace yammle {

enum class EventKind { Control, Menu, CloseRequest };

struct WindowEvent {
    EventKind kind;
    int32_t number = 0; // the ControlId or MenuId that raised it; unused for a close request
};

// The commands that do more than change a setting.
class ActionCommands {
  public:
    virtual ~ActionCommands() = default;
    virtual void play() = 0;               // the Play button: plan unless repeating, then play
    [[nodiscard]] virtual bool open() = 0; // File > Open: true when a sequence was loaded
    virtual void playLoaded() = 0;         // plays what open() loaded, without planning
    virtual void save() = 0;
    virtual void openVoice() = 0;   // File > Open Voice...: the controls take a voice's settings
    virtual void saveVoice() = 0;   // File > Save Voice...: the controls' settings as a voice
    virtual void exportAudio() = 0; // File > Export Audio...: the sequence as a sound file
    virtual void showAbout() = 0;
    virtual void showHelp() = 0;
    virtual void quit() = 0; // the window's close button, or an audio error: the main loop ends
    [[nodiscard]] virtual bool quitRequested() const = 0;
};

// Runs the command that the event stands for, to its end. Controls that must show something
// other than where the user left them are set back through the panel, raising no event.
void dispatchEvent(const WindowEvent& event, ProgramState& state, ControlPanel& panel,
                   ActionCommands& commands);

} // namespace yammle
