// Runs the built yammle program in a scratch folder, as a user would from a shell.
#pragma once

#include "support/ByteFiles.h"
#include "support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace yammle {

struct RunResult {
    int exitCode = -1; // minus the signal's number when one ended the program
    std::string out;
    std::string err;
};

struct RunEnvironment {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
    rlim_t fileSizeLimitBytes = RLIM_INFINITY; // writes beyond it fail with EFBIG
};

// A program started in folder (its working directory) with stdin /dev/null and stdout and
// stderr captured, so stderr is never a terminal; finish() waits for it.
class RunningProgram {
  public:
    RunningProgram(const std::string& program, const std::filesystem::path& folder,
                   const std::vector<std::string>& arguments, const RunEnvironment& environment);
    [[nodiscard]] pid_t id() const { return processId; }
    // The exit code, or minus the signal that ended the process.
    [[nodiscard]] RunResult finish();

  private:
    TemporaryFolder capture;
    pid_t processId = -1;
};

// Runs a program with the arguments in folder (its working directory); stdin is /dev/null and
// stdout and stderr are captured, so stderr is never a terminal.
[[nodiscard]] RunResult runProgram(const std::string& program, const std::filesystem::path& folder,
                                   const std::vector<std::string>& arguments,
                                   const RunEnvironment& environment = {});

// runProgram for the yammle program under test.
[[nodiscard]] RunResult runYammle(const std::filesystem::path& folder,
                                  const std::vector<std::string>& arguments,
                                  const RunEnvironment& environment = {});

// A sequence file's values, little-endian doubles.
[[nodiscard]] std::vector<double> readSequenceValues(const std::filesystem::path& path);
void writeSequenceValues(const std::filesystem::path& path, const std::vector<double>& values);

struct AudioFileContent {
    int32_t sampleRateHz = 0;
    int32_t channels = 0;
    int32_t format = 0; // libsndfile's SF_FORMAT_* bits
    std::vector<double> samples;
};

// Reads a standard audio file with libsndfile; channels = 0 when it cannot be opened.
[[nodiscard]] AudioFileContent readAudioFile(const std::filesystem::path& path);

} // namespace yammle
