// The File menu's Export Audio command: the sequence as a WAV, FLAC or Ogg Vorbis file, written
// as `yammle render` writes it.
#pragma once

#include "app/CommandDialogs.h"
#include "core/ProgramState.h"

#include <string_view>

namespace yammle {

inline constexpr std::string_view EXPORT_FILE_FILTER =
    "WAV (*.wav)|*.wav;;FLAC (*.flac)|*.flac;;Ogg Vorbis (*.ogg)|*.ogg";
inline constexpr std::string_view PROPOSED_EXPORT_NAME = "GloriousYammle.wav";

// Asks for a name, whose extension chooses the kind, then for the sample format, rate and
// loudness target, and writes the played samples of the sequence (the buffer without its
// trailing element) through the renderer's own writer: resampled, normalised and quantised as
// `yammle render` would, to a temporary file put into place only when complete. Before any
// sequence was played, and when a write fails, a message box says so; a cancel writes nothing.
void exportAudioCommand(const ProgramState& state, CommandDialogs& dialogs);

} // namespace yammle
