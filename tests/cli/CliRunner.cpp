// Runs the built yammle program in a scratch folder, as a user would from a shell.
#include "CliRunner.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sndfile.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace yammle {

// Starts a program in a child process and collects its exit code and output, and moves sample
// values between files and vectors. The RunningProgram constructor forks; the child redirects its
// streams to files in the capture folder and becomes the program, while finish() waits in the
// parent and then reads those files. runProgram does both steps in one call, and runYammle does so
// with the built binary. Sequence values are copied as raw bytes, which is why the byte order is
// checked here.
static_assert(std::endian::native == std::endian::little, "sequence files are little-endian");

namespace {

// Runs only in the forked child, so the changes to folder, environment and limits do not reach the
// test process. It must not return, or the child would carry on running the tests.
[[noreturn]] void runChild(std::string program, const std::filesystem::path& folder,
                           const std::string& outPath, const std::string& errPath,
                           std::vector<std::string> arguments, const RunEnvironment& environment) {
    const int input = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || out < 0 || err < 0 || dup2(input, 0) < 0 || dup2(out, 1) < 0 ||
        dup2(err, 2) < 0 || chdir(folder.c_str()) != 0) {
        // _exit, not exit: buffers and exit handlers copied from the test process must not run a
        // second time.
        _exit(127);
    }
    for (const auto& [name, value] : environment.set) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Comes after the setting loop, so a name in both lists ends up unset.
    for (const std::string& name : environment.unset) {
        unsetenv(name.c_str());
    }
    if (environment.fileSizeLimitBytes != RLIM_INFINITY) {
        // SIGXFSZ keeps its default action (ending the process), as in a user's shell: the
        // program itself must ignore it for the write to fail with EFBIG.
        const rlimit limit{environment.fileSizeLimitBytes, environment.fileSizeLimitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // execvp wants writable pointers and a null at the end. They point into this function's own
    // copies of the strings, which must stay unchanged until the call.
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    // Reached only when execvp fails, for example because the program does not exist; the test
    // then sees exit code 127.
    _exit(127);
}

} // namespace

RunningProgram::RunningProgram(const std::string& program, const std::filesystem::path& folder,
                               const std::vector<std::string>& arguments,
                               const RunEnvironment& environment) {
    // The captured output lives outside the folder, so tests can list the folder's files.
    processId = fork();
    if (processId == 0) {
        runChild(program, folder, (capture / "stdout").string(), (capture / "stderr").string(),
                 arguments, environment);
    }
}

RunResult RunningProgram::finish() {
    RunResult result;
    int status = 0;
    // If fork failed, processId is -1 and the wait is skipped, leaving exitCode at -1. The wait
    // also comes before the output is read, as the files are complete only once the program has
    // ended.
    if (processId > 0 && waitpid(processId, &status, 0) == processId) {
        // A program that returns 2 gives 2; one ended by SIGKILL, signal 9, gives -9.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    result.out = readBytes(capture / "stdout");
    result.err = readBytes(capture / "stderr");
    return result;
}

RunResult runProgram(const std::string& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments, const RunEnvironment& environment) {
    RunningProgram running(program, folder, arguments, environment);
    return running.finish();
}

RunResult runYammle(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                    const RunEnvironment& environment) {
    return runProgram(YAMMLE_BINARY, folder, arguments, environment);
}

std::vector<double> readSequenceValues(const std::filesystem::path& path) {
    const std::string bytes = readBytes(path);
    // Whole values only: 19 bytes give 2 values, and the last 3 bytes are left out.
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

void writeSequenceValues(const std::filesystem::path& path, const std::vector<double>& values) {
    std::string bytes(values.size() * sizeof(double), '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    writeBytes(path, bytes);
}

AudioFileContent readAudioFile(const std::filesystem::path& path) {
    AudioFileContent content;
    // libsndfile expects format to be 0 when a file is opened for reading, hence the zeroed
    // struct.
    SF_INFO info{};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        return content;
    }
    content.sampleRateHz = info.samplerate;
    content.channels = info.channels;
    content.format = info.format;
    content.samples.resize(static_cast<size_t>(info.frames * info.channels));
    content.samples.resize(
        static_cast<size_t>(sf_readf_double(sound, content.samples.data(), info.frames)));
    sf_close(sound);
    return content;
}

} // namespace yammle
