// The temporary files of atomic writes still under way, so that a signal handler can remove
// them, or put the finished ones into place, before the program ends.
#pragma once

#include <csignal>
#include <cstdint>
#include <sys/types.h>

namespace yammle {

// Holds back SIGINT, SIGTERM, SIGHUP and SIGPIPE while alive, so that a file is never created
// without being remembered.
class StopSignalsHeldBack {
  public:
    StopSignalsHeldBack();
    ~StopSignalsHeldBack();
    StopSignalsHeldBack(const StopSignalsHeldBack&) = delete;
    StopSignalsHeldBack& operator=(const StopSignalsHeldBack&) = delete;

  private:
    sigset_t previous{};
};

// Whether a file put into place counts among the output files a stop signal tells of: a
// companion document (a render's timings) is put into place like the outputs without being one.
enum class FileRole { Output, Companion };

// Remembers a temporary file's name until forgetTemporaryFile, however many there are (a batch
// keeps all of its files under their temporary names until its end). The stop signals are held
// back while the list changes, so a handler never sees it half changed; the list is meant for a
// program whose one thread receives the stop signals.
void rememberTemporaryFile(const char* path);
void forgetTemporaryFile(const char* path);

// Marks a remembered temporary file as finished: written and closed, waiting to be flushed to
// disk (on the file system device) and renamed to target.
void rememberFinishedFile(const char* path, const char* target, dev_t device, FileRole role);

// From holdFinishedFiles() to releaseHeldFiles(), the files marked finished are held back: a
// stop signal removes them instead of putting them into place, so that files that belong
// together (a sound and its manifest) are left all or none. After releaseHeldFiles() it puts
// all of them into place. One holding at a time.
void holdFinishedFiles();
void releaseHeldFiles();

// For a signal handler: flushes the file systems of the finished files, once each, and renames
// those files into place, counting the outputs; a file whose flush fails, or that is held
// back, stays temporary.
void putFinishedFilesInPlace();

// Removes every remembered file. Safe to call from a signal handler: it only calls unlink.
void removeTemporaryFiles();

// Counts the output files an atomic write has put into place, for a signal handler to tell.
void notePutInPlace(FileRole role);
[[nodiscard]] int32_t filesPutInPlace();

} // namespace yammle
