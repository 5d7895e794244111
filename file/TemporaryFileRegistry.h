// The temporary files of atomic writes still under way, so that a signal handler can remove
// them before the program ends.
#pragma once

#include <csignal>
#include <cstdint>

namespace yammle {

// Holds back SIGINT, SIGTERM and SIGHUP while alive, so that a file is never created without
// being remembered.
class StopSignalsHeldBack {
  public:
    StopSignalsHeldBack();
    ~StopSignalsHeldBack();
    StopSignalsHeldBack(const StopSignalsHeldBack&) = delete;
    StopSignalsHeldBack& operator=(const StopSignalsHeldBack&) = delete;

  private:
    sigset_t previous{};
};

// Remembers a temporary file's name until forgetTemporaryFile; at most a few at once (the
// renderer writes one sound file and one timings file at a time).
void rememberTemporaryFile(const char* path);
void forgetTemporaryFile(const char* path);

// Removes every remembered file. Safe to call from a signal handler: it only calls unlink.
void removeTemporaryFiles();

// Counts the files an atomic write has put into place, for a signal handler to tell.
void notePutInPlace();
[[nodiscard]] int32_t filesPutInPlace();

} // namespace yammle
