// The File menu's Open and Save commands over the program's own sequence files.
#pragma once

#include "app/CommandDialogs.h"
#include "app/ControlPanel.h"
#include "core/ProgramState.h"

#include <string>
#include <string_view>

namespace yammle {

inline constexpr std::string_view SEQUENCE_FILE_FILTER = "YammleTolvex (*.yt)|*.yt";
inline constexpr std::string_view PROPOSED_SAVE_NAME = "GloriousYammle.yt";

// Asks for a file and loads it. On success the program is in Repeat mode with the Repeat box
// ticked (no event), durationMs is the loaded length and playback starts from sample 0; the
// caller then plays it. A cancelled dialog or an unreadable or empty file changes nothing
// and shows nothing.
[[nodiscard]] bool openCommand(ProgramState& state, CommandDialogs& dialogs, ControlPanel& panel);

// Asks for a name and writes the whole SequenceBuffer there. A cancelled dialog or a failed
// write is reported in an "Informer" message box; a successful save shows nothing.
void saveCommand(const ProgramState& state, CommandDialogs& dialogs);

// Appends ".yt" unless the name already ends in it, in any letter case.
[[nodiscard]] std::string withSequenceExtension(std::string path);

} // namespace yammle
