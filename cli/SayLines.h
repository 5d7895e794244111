// The lines `yammle say` speaks: the text given, the lines of a lines file or of a script,
// each checked and with the voice it is spoken with, before anything is written.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "file/ScriptFile.h"
#include "sequence/LineCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace yammle {

// A line ready to speak: its text checked, the voice it is spoken with and how messages and
// file names name it.
struct TextLine {
    std::string bytes;
    std::string where; // "TEXT", "FILE line N", "FILE item N"
    std::string id;    // script lines: the part of their files' names
    GeneratorSettings settings;
    LineSettings line;
    CheckedLine checked;
};

// The lines to speak: the one given, the non-empty lines of a lines file or the lines of a
// script. Nothing when the file cannot be read (reported; failure is Failure) or the script is
// bad (failure is BadInput).
[[nodiscard]] std::optional<std::vector<ScriptLine>> readLines(const SayRequest& request,
                                                               Console& console, ExitCode& failure);

// Decodes and cuts every line and reads the voices that script lines name; the first problem
// is reported and failure says how the run ends.
[[nodiscard]] std::optional<std::vector<TextLine>> checkLines(const std::vector<ScriptLine>& lines,
                                                              const SayRequest& request,
                                                              Console& console, ExitCode& failure);

} // namespace yammle
