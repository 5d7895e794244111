// Reading the input of convert, info and play: a standard audio file, recognised by its
// content, or else a sequence file.
#include "cli/SequenceInput.h"

#include "cli/Resampler.h"
#include "core/Constants.h"
#include "file/InputFile.h"
#include "file/SampleBytes.h"
#include "file/SequenceFileReader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <sndfile.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace yammle {

namespace {

// Opens a path, offers its descriptor to libsndfile, and falls back to the sequence reader when
// the content is not recognised audio. Both routes pass doubles to a block handler, sequence files
// piece by piece and audio as one finished mono block. The shape passed along records which route
// was taken and any stray bytes, and contentProblem then judges the result from it. measureInput
// and loadSequenceInput differ mainly in their handler: one only gathers levels, the other also
// keeps the samples. An empty optional means success throughout.
constexpr size_t BLOCK_SAMPLES = 65536;

struct SoundFileCloser {
    void operator()(SNDFILE* sound) const { sf_close(sound); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

struct DescriptorCloser {
    int descriptor;
    ~DescriptorCloser() { ::close(descriptor); }
};

// Rounds up, so a small shortage never reads as 0 MB: 1 byte gives 1 MB and 1048577 bytes give 2
// MB.
std::string megabytes(uint64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

InputProblem outOfMemory(uint64_t bytes) {
    return {ExitCode::Failure, "not enough memory: reading it needs " + megabytes(bytes)};
}

// MPEG audio has no header, only a frame sync of 12 bits, which the first sample of a sequence
// file can hold by chance: it counts only under its own name.
bool recognisedAsAudio(const SF_INFO& info, const std::filesystem::path& path) {
    return (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG || path.extension() == ".mp3";
}

// Reads to the end of the file rather than trusting its frame count: a file written to a pipe
// (FLAC, for one) cannot go back to fill in its length.
std::optional<InputProblem> readStandardAudio(SNDFILE* sound, const SF_INFO& info,
                                              const SampleBlockHandler& onBlock) {
    const int32_t sequenceRateHz = SAMPLE_RATE_HZ;
    // One below the int32_t maximum, because loadSequenceInput appends a trailing 0.0 and the
    // buffer's size must still fit.
    const int64_t longest = std::numeric_limits<int32_t>::max() - 1;
    const auto channels = static_cast<size_t>(info.channels);
    std::vector<double> mono;
    std::vector<double> interleaved;
    try {
        // The frame count is only a hint for reserving; when it is absent or too large, mono
        // simply grows as blocks arrive.
        if (info.frames > 0 && info.frames <= longest) {
            mono.reserve(static_cast<size_t>(info.frames));
        }
        interleaved.resize(BLOCK_SAMPLES * channels);
    } catch (const std::bad_alloc&) {
        return outOfMemory(static_cast<uint64_t>(info.frames) * sizeof(double));
    }
    sf_count_t got = 0;
    while ((got = sf_readf_double(sound, interleaved.data(), BLOCK_SAMPLES)) > 0) {
        // Tested before the block is stored, both as read and as it would be after resampling: a
        // file at half the sequence rate doubles in length, so it can pass the first test and fail
        // the second.
        if (static_cast<int64_t>(mono.size()) + got > longest ||
            resampledLength(static_cast<int64_t>(mono.size()) + got, info.samplerate,
                            sequenceRateHz) > longest) {
            return InputProblem{ExitCode::BadInput, "the file is too long for a sequence"};
        }
        for (size_t frame = 0; frame < static_cast<size_t>(got); ++frame) {
            double sum = 0.0;
            for (size_t channel = 0; channel < channels; ++channel) {
                sum += interleaved[frame * channels + channel];
            }
            // Averaging keeps full scale at full scale: stereo 0.5 and -0.1 become 0.2, and 1.0 on
            // both sides stays 1.0.
            mono.push_back(sum / info.channels);
        }
    }
    // A read of zero frames means either the end or an error, so only this check tells a damaged
    // file from a finished one.
    if (sf_error(sound) != SF_ERR_NO_ERROR) {
        return InputProblem{ExitCode::Failure, sf_strerror(sound)};
    }
    if (info.samplerate != sequenceRateHz) {
        std::vector<double> resampled;
        std::string error;
        if (!resample(mono, info.samplerate, sequenceRateHz, resampled, error)) {
            return InputProblem{ExitCode::Failure, error};
        }
        mono.swap(resampled);
    }
    // The whole file goes over as a single block, so the handler's answer has nothing left to
    // stop.
    onBlock(mono);
    return std::nullopt;
}

std::optional<InputProblem> readSequenceFile(const std::filesystem::path& path,
                                             const SampleBlockHandler& onBlock, InputShape& shape) {
    SequenceFileReader reader;
    std::string error;
    if (!reader.open(path, error)) {
        return InputProblem{ExitCode::Failure, error};
    }
    std::vector<double> block(BLOCK_SAMPLES);
    int64_t got = 0;
    while ((got = reader.read(block, error)) > 0) {
        // A handler that stops the reading is not a problem here: the caller gets an empty
        // optional and must remember itself why it stopped. The incomplete bytes are then not
        // recorded.
        if (!onBlock(std::span<const double>(block.data(), static_cast<size_t>(got)))) {
            return std::nullopt;
        }
    }
    if (got < 0) {
        return InputProblem{ExitCode::Failure, error};
    }
    shape.incompleteBytes = reader.incompleteBytes();
    // Reached only after a full read. With no last element left out and no stray bytes, the file
    // held nothing; a file whose only element was left out also gives no samples but is not called
    // empty.
    if (!reader.trailingElementLeftOut() && shape.incompleteBytes == 0) {
        return InputProblem{ExitCode::Failure, "the file is empty"};
    }
    return std::nullopt;
}

} // namespace

std::optional<InputProblem> readInputBlocks(const std::filesystem::path& path,
                                            const SampleBlockHandler& onBlock, InputShape& shape) {
    std::string error;
    const int descriptor = openInputFile(path, error);
    if (descriptor < 0) {
        return InputProblem{ExitCode::Failure, error};
    }
    {
        // Declared before the sound so that it is destroyed after it: SF_FALSE leaves the
        // descriptor to this code, and sf_close must run while it is still open. The scope ends
        // both before the path is opened again as a sequence file.
        const DescriptorCloser closer{descriptor};
        SF_INFO info{};
        const SoundFile sound(sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE));
        if (sound && recognisedAsAudio(info, path)) {
            shape.standardAudio = true;
            return readStandardAudio(sound.get(), info, onBlock);
        }
    }
    return readSequenceFile(path, onBlock, shape);
}

// Raw samples carry no header, so a sequence file is known only by whether its values look like
// sound; audio that libsndfile recognised skips the test. The stray-bytes case comes first because
// it leaves no values to judge.
std::optional<InputProblem> contentProblem(const SampleLevels& levels, const InputShape& shape) {
    if (shape.standardAudio) {
        return std::nullopt;
    }
    if (levels.count() == 0 && shape.incompleteBytes > 0) {
        return InputProblem{ExitCode::BadInput,
                            "the file is shorter than one sample (8 bytes): not a sequence file"};
    }
    if (!levels.plausibleSound()) {
        return InputProblem{ExitCode::BadInput,
                            "neither a sound file nor a sequence file (its values are not sound)"};
    }
    return std::nullopt;
}

// Keeps no samples of its own, so a long sequence file is measured one block at a time. Non-finite
// samples are not refused here; that takes a separate call to nonFiniteProblem.
std::optional<InputProblem> measureInput(const std::filesystem::path& path, SampleLevels& levels,
                                         InputShape& shape) {
    const std::optional<InputProblem> problem = readInputBlocks(
        path,
        [&levels](std::span<const double> block) {
            levels.add(block);
            return true;
        },
        shape);
    return problem ? problem : contentProblem(levels, shape);
}

std::optional<InputProblem> nonFiniteProblem(const SampleLevels& levels) {
    if (levels.firstNonFiniteIndex() < 0) {
        return std::nullopt;
    }
    return InputProblem{ExitCode::BadInput,
                        std::to_string(levels.notANumberCount() + levels.infiniteCount()) +
                            " samples are not finite numbers (NaN or infinite), the first at "
                            "index " +
                            std::to_string(levels.firstNonFiniteIndex())};
}

// Works on local samples and swaps them in as the last step, so sequence is unchanged on every
// failure, though shape may already be filled.
std::optional<InputProblem> loadSequenceInput(const std::filesystem::path& path,
                                              LoadedSequence& sequence, InputShape& shape) {
    SequenceBuffer samples;
    SampleLevels levels;
    const int64_t longest = std::numeric_limits<int32_t>::max() - 1;
    bool tooLong = false;
    std::optional<InputProblem> problem;
    // A sequence file needs its own size in memory, asked for at once so that a shortage is
    // known before any reading, with the amount.
    std::error_code sizeError;
    const uintmax_t fileSize = std::filesystem::file_size(path, sizeError);
    // Dividing first drops an incomplete last sample: with 8-byte samples, 8020 bytes count as
    // 1002 samples, or 8016 bytes. A size that cannot be had counts as 0 and reserves nothing.
    const uint64_t neededBytes = sizeError ? 0 : fileSize / SAMPLE_BYTES * sizeof(double);
    try {
        samples.reserve(std::min<uint64_t>(neededBytes, longest * sizeof(double)) / sizeof(double));
    } catch (const std::bad_alloc&) {
        return outOfMemory(neededBytes);
    } catch (const std::length_error&) {
        return outOfMemory(neededBytes);
    }
    try {
        problem = readInputBlocks(
            path,
            [&](std::span<const double> block) {
                levels.add(block);
                // The block that crosses the limit is counted but not stored. Since stopping
                // returns no problem, this flag is the only sign of it and is checked before the
                // others.
                tooLong = levels.count() > longest;
                if (!tooLong) {
                    samples.insert(samples.end(), block.begin(), block.end());
                }
                return !tooLong;
            },
            shape);
    } catch (const std::bad_alloc&) {
        // An estimate that allows for a vector growing into a larger allocation; the added one
        // keeps it above zero when nothing was read yet.
        return outOfMemory((levels.count() + 1) * sizeof(double) * 2);
    }
    if (tooLong) {
        return InputProblem{ExitCode::BadInput, "it holds more samples than a sequence can"};
    }
    if (!problem) {
        problem = contentProblem(levels, shape);
    }
    if (!problem) {
        problem = nonFiniteProblem(levels);
    }
    if (problem) {
        return problem;
    }
    // Taken before the trailing 0.0 is added, so the buffer is one longer than the count: 3
    // samples give totalSamples 3 and a buffer of 4.
    sequence.totalSamples = static_cast<int32_t>(samples.size());
    samples.push_back(0.0);
    sequence.buffer.swap(samples);
    return std::nullopt;
}

} // namespace yammle
