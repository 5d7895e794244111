// The sound files the yammle program writes, for comparing the library's samples with them.
#include "CommandLineSound.h"

#include "support/ChildProcess.h"

#include <sndfile.h>
#include <sys/resource.h>

namespace yammle {

namespace {

// Runs the yammle program and reads the sound files it writes back as plain samples, so that a
// test can compare them. A file that cannot be opened or is not mono gives an empty vector, and a
// short read is cut to the samples actually read. libsndfile converts to the type asked for.
template <typename Sample, typename Reader>
std::vector<Sample> wavSamples(const std::string& path, Reader read) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr || info.channels != 1) {
        if (file != nullptr) {
            sf_close(file);
        }
        return {};
    }
    std::vector<Sample> samples(static_cast<size_t>(info.frames));
    samples.resize(static_cast<size_t>(read(file, samples.data(), info.frames)));
    sf_close(file);
    return samples;
}

} // namespace

std::vector<float> wavFloats(const std::string& path) {
    return wavSamples<float>(path, sf_read_float);
}

std::vector<int16_t> wavShorts(const std::string& path) {
    return wavSamples<int16_t>(path, sf_read_short);
}

bool runYammleProgram(const std::vector<std::string>& arguments, const std::string& folder,
                      long* peakKib) {
    std::vector<std::string> command{YAMMLE_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess program;
    rusage usage{};
    // finish is called only if the program started. Otherwise usage stays zeroed and the peak is
    // 0. On Linux ru_maxrss is in KiB.
    const bool succeeded =
        program.start(command, folder + "/out.txt", folder + "/err.txt") && program.finish(usage);
    if (peakKib != nullptr) {
        *peakKib = usage.ru_maxrss;
    }
    return succeeded;
}

} // namespace yammle
