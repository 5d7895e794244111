// A child process started with its output sent to files.
#pragma once

#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace yammle {

// A child process started with its output sent to files; stopped by its own id, or waited for
// to its end.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // False when the program could not be started.
    [[nodiscard]] bool start(const std::vector<std::string>& arguments,
                             const std::filesystem::path& outputPath,
                             const std::filesystem::path& errorPath);
    // Sends signalNumber, waits up to two seconds, then kills. Does nothing if not running.
    void stop(int signalNumber = 15);
    // Waits for the process to end by itself. True when it exited with status 0; usage then
    // holds the resources it used, its CPU time among them.
    [[nodiscard]] bool finish(rusage& usage);

  private:
    pid_t processId = -1;
};

} // namespace yammle
