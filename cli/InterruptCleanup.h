// What the renderer does when it is told to stop (SIGINT, SIGTERM, SIGHUP), loses the reader
// of its output (SIGPIPE) or reaches the file-size limit (SIGXFSZ).
#pragma once

#include <cstdint>

namespace yammle {

// From here on, a stop signal puts the finished files of a batch into place (flushed first),
// removes every other temporary file, prints one line saying how many output files were put
// into place, and ends the program with 128 + the signal's number (130, 143, 129). SIGPIPE ends
// it as silently as by default (141), also with the finished files put into place and no
// temporary file left. SIGXFSZ is ignored, so a write beyond the file-size limit fails with
// "File too large" and the usual cleanup runs. outputCount: the files the run writes, a sprite
// (sound and manifest) counting as one. Called by the thread that writes the files.
void stopCleanlyOnSignals(int32_t outputCount);

} // namespace yammle
