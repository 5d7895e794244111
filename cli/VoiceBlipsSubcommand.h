// `yammle voice blips NAME -o DIR`: one short blip file per letter group of a voice, for engines
// that play a sound per character themselves.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "sequence/LineText.h"

#include <filesystem>

namespace yammle {

// The file of a blip group in the folder: blip-NAME.wav.
[[nodiscard]] std::filesystem::path blipFileName(const std::filesystem::path& folder,
                                                 const BlipGroup& group);

// Writes one WAV file per blip group into the folder (made when missing): the blip of the
// group's letter as `yammle say --blips` sounds it, from where it starts sounding to where it
// ends. Replaces no file: when one of them exists nothing is written.
[[nodiscard]] ExitCode runVoiceBlips(const VoiceBlipsRequest& request, Console& console);

} // namespace yammle
