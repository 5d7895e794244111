// `yammle voice list` and `yammle voice show NAME`, and keeping a render's settings as a voice.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <filesystem>
#include <ostream>

namespace yammle {

// One line per voice of the user's and the built-in folder: name, where from, description.
[[nodiscard]] ExitCode runVoiceList(std::ostream& out, Console& console);

// The voice's document as the program reads it: a copy to start a voice of one's own from.
[[nodiscard]] ExitCode runVoiceShow(const VoiceShowRequest& request, std::ostream& out,
                                    Console& console);

// Writes settings as a voice named after the file (its name without the extension).
[[nodiscard]] bool saveVoiceOrReport(const std::filesystem::path& path,
                                     const GeneratorSettings& settings, Console& console);

} // namespace yammle
