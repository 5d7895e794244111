// The temporary files of atomic writes still under way, so that a signal handler can remove
// them before the program ends.
#include "file/TemporaryFileRegistry.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace yammle {

namespace {

// A signal handler can reach nothing but globals: fixed slots, each marked in use only while
// its name is complete, so the handler never reads a half-written name.
struct Slot {
    std::atomic<bool> inUse{false};
    std::array<char, PATH_MAX> path{};
};

constexpr size_t SLOT_COUNT = 8;
std::array<Slot, SLOT_COUNT> slots; // NOLINT: shared with the signal handler
std::atomic<int32_t> putInPlace{0}; // NOLINT: shared with the signal handler

} // namespace

StopSignalsHeldBack::StopSignalsHeldBack() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stops, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
}

StopSignalsHeldBack::~StopSignalsHeldBack() {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void rememberTemporaryFile(const char* path) {
    const size_t length = std::strlen(path);
    if (length >= PATH_MAX) {
        return;
    }
    for (Slot& slot : slots) {
        if (!slot.inUse.load() && slot.path[0] == '\0') {
            std::memcpy(slot.path.data(), path, length + 1);
            slot.inUse.store(true);
            return;
        }
    }
}

void forgetTemporaryFile(const char* path) {
    for (Slot& slot : slots) {
        if (slot.inUse.load() && std::strcmp(slot.path.data(), path) == 0) {
            slot.inUse.store(false);
            slot.path[0] = '\0';
            return;
        }
    }
}

void notePutInPlace() {
    putInPlace.fetch_add(1);
}

int32_t filesPutInPlace() {
    return putInPlace.load();
}

void removeTemporaryFiles() {
    for (Slot& slot : slots) {
        if (slot.inUse.load()) {
            ::unlink(slot.path.data());
        }
    }
}

} // namespace yammle
