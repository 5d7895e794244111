// The exit codes of the yammle command-line renderer.
#pragma once

namespace yammle {

enum class ExitCode : int {
    Success = 0,
    Failure = 1,  // a file could not be read or written, or the audio device failed
    BadInput = 2, // an option or argument out of range or malformed; nothing was written
};

} // namespace yammle
