// The command line of yammle: subcommands and options, their help, and their validation.
#pragma once

#include "cli/Commands.h"
#include "cli/ExitCode.h"

#include <optional>
#include <ostream>

namespace yammle {

struct ParsedCommandLine {
    std::optional<CommandRequest> request; // set when a command is to run
    ExitCode exitCode = ExitCode::Success; // otherwise: Success after help, BadInput on error
};

// Parses and checks every argument before anything runs. Help goes to out; an error goes to
// err as one line naming the option and its allowed values.
[[nodiscard]] ParsedCommandLine parseCommandLine(int argc, const char* const* argv,
                                                 std::ostream& out, std::ostream& err);

} // namespace yammle
