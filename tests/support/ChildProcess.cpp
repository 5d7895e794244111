// A child process started with its output sent to files.
#include "ChildProcess.h"

#include "WaitFor.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Spawns a program with posix_spawnp, handing on this process's environment through environ, and
// reaps it in stop or finish. processId is the state they share: above 0 while a child is still to
// be reaped, -1 otherwise. Both reset it after waiting, since the system may give a reaped id to
// another process.
extern char** environ;

namespace yammle {

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::filesystem::path& outputPath,
                         const std::filesystem::path& errorPath) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null pointer. The other pointers borrow
    // from arguments, which outlives the call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const int result = posix_spawnp(&processId, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The error comes back as the result, not in errno. Resetting processId makes a later stop()
    // do nothing.
    if (result != 0) {
        processId = -1;
        return false;
    }
    return true;
}

void ChildProcess::stop(int signalNumber) {
    if (processId <= 0) {
        return;
    }
    kill(processId, signalNumber);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs; its id or -1 ends the polling.
    const bool ended = waitFor([&] { return waitpid(processId, &status, WNOHANG) != 0; },
                               std::chrono::milliseconds(2000));
    if (!ended) {
        kill(processId, SIGKILL);
        // SIGKILL cannot be caught, so this blocking wait only collects the ended child.
        waitpid(processId, &status, 0);
    }
    processId = -1;
}

bool ChildProcess::finish(rusage& usage) {
    if (processId <= 0) {
        return false;
    }
    int status = 0;
    pid_t ended = 0;
    do {
        ended = wait4(processId, &status, 0, &usage);
    } while (ended < 0 && errno == EINTR);
    processId = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace yammle
