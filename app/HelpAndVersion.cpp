// --help and --version of the window program, answered on standard output without a display.
#include "app/HelpAndVersion.h"

#include <string_view>

namespace yammle {

namespace {

// Scans the arguments in order and answers the first help or version option it meets, so
// "--version --help" prints only the version. An answer gives exit code 0, while nullopt tells the
// caller to go on starting.
constexpr std::string_view HELP_TEXT =
    "Opens the Yammle Tolvex window, to make, play, save and export speech-like babble.\n"
    "Usage: yammle-tolvex [OPTIONS]\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version number and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME, are also taken. The window needs a display:\n"
    "without one it says so and exits with code 1. The command line renderer is yammle.\n";

} // namespace

std::optional<int> answerHelpOrVersion(int argc, const char* const* argv, std::ostream& out) {
    // Starts at 1 because argv[0] is the program's name; without further arguments the loop does
    // not run.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            out << HELP_TEXT;
            return 0;
        }
        if (argument == "--version") {
            out << "yammle-tolvex " YAMMLE_PROGRAM_VERSION "\n";
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace yammle
