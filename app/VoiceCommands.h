// The File menu's Open Voice and Save Voice commands: the settings of the controls as a voice
// file, the same file the command-line renderer takes with --voice.
#pragma once

#include "app/CommandDialogs.h"
#include "app/ControlPanel.h"
#include "app/EventDispatch.h"
#include "core/ProgramState.h"

#include <string_view>

namespace yammle {

inline constexpr std::string_view VOICE_FILE_FILTER = "Yammle voice (*.json)|*.json";
inline constexpr std::string_view PROPOSED_VOICE_NAME = "MyVoice.json";

// Asks for a voice file and sets every setting control to it, each change running the
// control's own setting command as if the user had made it. A cancelled dialog changes
// nothing; a file that is not a usable voice changes nothing and says why in a message box.
void openVoiceCommand(ProgramState& state, CommandDialogs& dialogs, ControlPanel& panel,
                      ActionCommands& commands);

// Asks for a name (".json" is added when missing) and writes the controls' settings there as
// a voice named after the file. The dialog starts in the user's voice folder, where
// `yammle voice list` finds it. A failed write says so in a message box.
void saveVoiceCommand(CommandDialogs& dialogs, const ControlPanel& panel);

} // namespace yammle
