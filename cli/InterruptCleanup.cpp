// What the renderer does when it is told to stop (SIGINT, SIGTERM, SIGHUP), loses the reader
// of its output (SIGPIPE) or reaches the file-size limit (SIGXFSZ).
#include "cli/InterruptCleanup.h"

#include "file/TemporaryFileRegistry.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <string_view>
#include <unistd.h>

namespace yammle {

namespace {

// A signal handler reaches nothing but globals.
std::atomic<int32_t> totalOutputs{0}; // NOLINT
std::atomic<pid_t> mainThreadId{0};   // NOLINT
pthread_t mainThread{};               // NOLINT: set before the handlers are installed

// The program's one thread changes the list of temporary files with the stop signals held
// back; a signal that a library's thread (a sound server's) receives meanwhile is handed on to
// it, to be handled once the list is whole again.
bool handedToMainThread(int signalNumber) {
    if (::gettid() == mainThreadId.load()) {
        return false;
    }
    ::pthread_kill(mainThread, signalNumber);
    return true;
}

// Appends text to a fixed line without allocating, as a signal handler must.
struct HandlerLine {
    std::array<char, 160> text{};
    size_t length = 0;

    void add(std::string_view part) {
        const size_t room = std::min(part.size(), text.size() - length);
        std::memcpy(text.data() + length, part.data(), room);
        length += room;
    }
    void add(int32_t number) {
        std::array<char, 12> digits{};
        size_t count = 0;
        auto value = static_cast<uint32_t>(number < 0 ? 0 : number);
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0) {
            add(std::string_view(&digits[--count], 1));
        }
    }
};

std::string_view signalName(int signalNumber) {
    switch (signalNumber) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "SIGHUP";
    }
}

void stopNow(int signalNumber) {
    if (handedToMainThread(signalNumber)) {
        return;
    }
    putFinishedFilesInPlace();
    removeTemporaryFiles();
    HandlerLine line;
    line.add("yammle: stopped by ");
    line.add(signalName(signalNumber));
    line.add("; ");
    line.add(filesPutInPlace());
    line.add(" of ");
    line.add(totalOutputs.load());
    line.add(" output files were finished, no temporary file is left\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.text.data(), line.length);
    ::_exit(128 + signalNumber);
}

// A reader that went away (SIGPIPE) ends the program silently, as by default, but the finished
// files of a batch are kept and no temporary file is left.
void endOnClosedPipe(int signalNumber) {
    if (handedToMainThread(signalNumber)) {
        return;
    }
    putFinishedFilesInPlace();
    removeTemporaryFiles();
    ::_exit(128 + signalNumber);
}

} // namespace

void stopCleanlyOnSignals(int32_t outputCount) {
    totalOutputs.store(outputCount);
    mainThread = ::pthread_self();
    mainThreadId.store(::gettid());
    struct sigaction action {};
    action.sa_handler = stopNow;
    sigfillset(&action.sa_mask); // one stop at a time
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    action.sa_handler = endOnClosedPipe;
    ::sigaction(SIGPIPE, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace yammle
