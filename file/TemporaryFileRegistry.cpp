// The temporary files of atomic writes still under way, so that a signal handler can remove
// them, or put the finished ones into place, before the program ends.
#include "file/TemporaryFileRegistry.h"

#include "file/FileSystemFlushes.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace yammle {

namespace {

struct RegisteredFile {
    bool finished = false;
    bool heldBack = false; // finished while finished files were held
    std::string target;    // once finished
    dev_t device = 0;      // once finished
    FileRole role = FileRole::Output;
};

// By temporary name. Created on first use and never destroyed, so that a signal during the
// program's exit finds it whole; changed only while the stop signals are held back.
using RegisteredFiles = std::map<std::string, RegisteredFile>;
RegisteredFiles* registered = nullptr; // NOLINT: shared with the signal handler
std::atomic<int32_t> putInPlace{0};    // NOLINT: shared with the signal handler
bool holding = false;                  // NOLINT: changed while the stop signals are held back

RegisteredFiles& registeredFiles() {
    if (registered == nullptr) {
        registered = new RegisteredFiles(); // NOLINT: lives until the process ends
    }
    return *registered;
}

} // namespace

StopSignalsHeldBack::StopSignalsHeldBack() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        sigaddset(&stops, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
}

StopSignalsHeldBack::~StopSignalsHeldBack() {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void rememberTemporaryFile(const char* path) {
    const StopSignalsHeldBack held;
    registeredFiles()[path] = RegisteredFile{};
}

void forgetTemporaryFile(const char* path) {
    const StopSignalsHeldBack held;
    registeredFiles().erase(path);
}

void rememberFinishedFile(const char* path, const char* target, dev_t device, FileRole role) {
    const StopSignalsHeldBack held;
    registeredFiles()[path] = RegisteredFile{true, holding, target, device, role};
}

void holdFinishedFiles() {
    const StopSignalsHeldBack held;
    holding = true;
}

void releaseHeldFiles() {
    const StopSignalsHeldBack held;
    holding = false;
    for (auto& entry : registeredFiles()) {
        entry.second.heldBack = false;
    }
}

void notePutInPlace(FileRole role) {
    if (role == FileRole::Output) {
        putInPlace.fetch_add(1);
    }
}

int32_t filesPutInPlace() {
    return putInPlace.load();
}

void putFinishedFilesInPlace() {
    if (registered == nullptr) {
        return;
    }
    FileSystemFlushes flushes;
    for (auto& [path, file] : *registered) {
        if (file.finished && !file.heldBack && flushes.flush(file.device, path.c_str()) == 0 &&
            std::rename(path.c_str(), file.target.c_str()) == 0) {
            file.finished = false; // its temporary name is gone
            notePutInPlace(file.role);
        }
    }
}

void removeTemporaryFiles() {
    if (registered == nullptr) {
        return;
    }
    for (const auto& entry : *registered) {
        ::unlink(entry.first.c_str());
    }
}

} // namespace yammle
