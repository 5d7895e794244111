// Reading the input of convert, info and play: a sequence file, or a standard audio file.
#include "cli/SequenceInput.h"

#include "cli/OutputFormat.h"
#include "cli/Resampler.h"
#include "core/Constants.h"
#include "file/SequenceFile.h"

#include <limits>
#include <memory>
#include <sndfile.h>
#include <system_error>
#include <vector>

namespace yammle {

namespace {

struct SoundFileCloser {
    void operator()(SNDFILE* sound) const { sf_close(sound); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

bool namesStandardAudio(const std::filesystem::path& path) {
    const std::optional<OutputKind> kind = outputKindForPath(path);
    return kind && *kind != OutputKind::Sequence;
}

bool readStandardAudio(SNDFILE* sound, const SF_INFO& info, LoadedSequence& sequence,
                       std::string& error) {
    const int32_t sequenceRateHz = SAMPLE_RATE_HZ;
    const int64_t longest = std::numeric_limits<int32_t>::max() - 1;
    if (info.frames > longest ||
        resampledLength(info.frames, info.samplerate, sequenceRateHz) > longest) {
        error = "the file is too long";
        return false;
    }
    std::vector<double> interleaved(static_cast<size_t>(info.frames) * info.channels);
    if (sf_readf_double(sound, interleaved.data(), info.frames) != info.frames) {
        error = sf_strerror(sound);
        return false;
    }
    std::vector<double> mono(static_cast<size_t>(info.frames));
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        double sum = 0.0;
        for (int channel = 0; channel < info.channels; ++channel) {
            sum += interleaved[frame * info.channels + channel];
        }
        mono[frame] = sum / info.channels;
    }
    if (info.samplerate != sequenceRateHz) {
        std::vector<double> resampled;
        if (!resample(mono, info.samplerate, sequenceRateHz, resampled, error)) {
            return false;
        }
        mono.swap(resampled);
    }
    sequence.totalSamples = static_cast<int32_t>(mono.size());
    mono.push_back(0.0);
    sequence.buffer.swap(mono);
    return true;
}

std::string sequenceFileProblem(const std::filesystem::path& path) {
    std::error_code status;
    if (!std::filesystem::exists(path, status)) {
        return "no such file";
    }
    if (std::filesystem::is_directory(path, status)) {
        return "it is a folder";
    }
    if (std::filesystem::file_size(path, status) == 0 && !status) {
        return "the file is empty";
    }
    return "the file could not be read, or holds more samples than a sequence can";
}

} // namespace

bool loadSequenceInput(const std::filesystem::path& path, LoadedSequence& sequence,
                       std::string& error) {
    if (namesStandardAudio(path)) {
        SF_INFO info{};
        const SoundFile sound(sf_open(path.c_str(), SFM_READ, &info));
        if (sound) {
            return readStandardAudio(sound.get(), info, sequence, error);
        }
    }
    if (!loadSequenceFile(path, sequence.buffer, sequence.totalSamples)) {
        error = sequenceFileProblem(path);
        return false;
    }
    return true;
}

} // namespace yammle
