// The renderer's messages on stderr, and the progress line of a batch on a terminal.
#include "cli/Console.h"

namespace yammle {

Console::Console(std::ostream& err, bool showProgress) : err(err), showProgress(showProgress) {}

void Console::message(std::string_view text) {
    if (progressShown) {
        err << "\r\x1b[K"; // carriage return, then erase to the end of the line
        progressShown = false;
    }
    err << text << '\n' << std::flush;
}

void Console::progress(int32_t done, int32_t total) {
    if (!showProgress || total <= 1) {
        return;
    }
    err << "\rrendered " << done << " of " << total << std::flush;
    progressShown = true;
}

void Console::endProgress() {
    if (progressShown) {
        err << '\n' << std::flush;
        progressShown = false;
    }
}

} // namespace yammle
