// Reading the input of convert, info and play: a standard audio file, recognised by its
// content, or else a sequence file.
#include "file/SequenceInput.h"

#include "core/Constants.h"
#include "file/InputFile.h"
#include "file/SampleBytes.h"
#include "file/SequenceFileReader.h"
#include "file/SoundFileReader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace yammle {

namespace {

// The most samples readSequenceFile hands over in one call: 65536 doubles, or 512 KiB.
constexpr size_t BLOCK_SAMPLES = 65536;

// Closes the descriptor on every way out of a scope. It is made after the check for a negative
// descriptor and before the SoundFileReader, so the reader is destroyed while the descriptor is
// still open.
struct DescriptorCloser {
    int descriptor;
    ~DescriptorCloser() { ::close(descriptor); }
};

std::string megabytes(uint64_t bytes) {
    // Rounds up to whole units of 1048576 bytes, so that a small need never shows as 0: 1 byte
    // gives "1 MB", 1048577 bytes give "2 MB".
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

InputProblem outOfMemory(uint64_t bytes) {
    return {InputFault::ReadFailed, "not enough memory: reading it needs " + megabytes(bytes)};
}

std::optional<InputProblem> readSequenceFile(const std::filesystem::path& path,
                                             const SampleBlockHandler& onBlock, InputShape& shape) {
    SequenceFileReader reader;
    std::string error;
    if (!reader.open(path, error)) {
        return InputProblem{InputFault::ReadFailed, error};
    }
    std::vector<double> block(BLOCK_SAMPLES);
    int64_t got = 0;
    while ((got = reader.read(block, error)) > 0) {
        // A handler that returns false ends the reading without a problem, and
        // shape.incompleteBytes is not set. The caller has to remember why it stopped.
        if (!onBlock(std::span<const double>(block.data(), static_cast<size_t>(got)))) {
            return std::nullopt;
        }
    }
    if (got < 0) {
        return InputProblem{InputFault::ReadFailed, error};
    }
    // The reader knows these values once read has returned 0, so they are taken after the loop.
    shape.incompleteBytes = reader.incompleteBytes();
    // With neither a trailing element nor leftover bytes, the file held nothing. A file of exactly
    // 8 bytes passes here: its one value is the trailing element.
    if (!reader.trailingElementLeftOut() && shape.incompleteBytes == 0) {
        return InputProblem{InputFault::Unusable,
                            "the file is empty: neither a sound file nor a sequence file"};
    }
    return std::nullopt;
}

// The samples a sound file's header announces (none when it announces no length), or those a
// sequence file's size makes room for.
uint64_t expectedSampleCount(const std::filesystem::path& path) {
    std::string error;
    const int descriptor = openInputFile(path, error);
    // A failure counts as 0, because the reading that follows opens the file again and reports the
    // reason itself.
    if (descriptor < 0) {
        return 0;
    }
    const DescriptorCloser closer{descriptor};
    SoundFileReader sound;
    if (sound.open(descriptor, path)) {
        return static_cast<uint64_t>(sound.announcedSampleCount().value_or(0));
    }
    struct stat status {};
    // The trailing element is counted too: a file of 24 bytes gives 3, though reading it hands out
    // 2 samples. loadSequenceInput uses that extra place for its closing zero.
    return ::fstat(descriptor, &status) == 0 ? static_cast<uint64_t>(status.st_size) / SAMPLE_BYTES
                                             : 0;
}

} // namespace

std::optional<InputProblem> readInputBlocks(const std::filesystem::path& path,
                                            const SampleBlockHandler& onBlock, InputShape& shape) {
    std::string error;
    const int descriptor = openInputFile(path, error);
    if (descriptor < 0) {
        return InputProblem{InputFault::ReadFailed, error};
    }
    {
        // This scope ends before readSequenceFile opens the path again, so the sequence reader
        // starts at the first byte, wherever the attempt to open it as sound left this descriptor.
        const DescriptorCloser closer{descriptor};
        SoundFileReader sound;
        if (sound.open(descriptor, path)) {
            // Set before reading, since contentProblem relies on it to skip its tests for a
            // recognised sound file.
            shape.standardAudio = true;
            return sound.read(onBlock, shape);
        }
    }
    return readSequenceFile(path, onBlock, shape);
}

std::optional<InputProblem> contentProblem(const SampleLevels& levels, const InputShape& shape) {
    if (shape.standardAudio) {
        return std::nullopt;
    }
    // Asked before the test of the values, so that a file of 5 bytes is reported as too short and
    // not as holding values that are not sound.
    if (levels.count() == 0 && shape.incompleteBytes > 0) {
        return InputProblem{InputFault::Unusable,
                            "the file is shorter than one sample (8 bytes): not a sequence file"};
    }
    if (!levels.plausibleSound()) {
        return InputProblem{InputFault::Unusable,
                            "neither a sound file nor a sequence file (its values are not sound)"};
    }
    return std::nullopt;
}

// The handler never stops the reading, so the whole input is measured. A read problem goes before
// one with the content, and levels then covers just the blocks read so far.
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

InputProblem tooLongProblem() {
    return {InputFault::Unusable, "it holds more samples than a sequence can"};
}

// A negative first index means that every sample was finite.
std::optional<InputProblem> nonFiniteProblem(const SampleLevels& levels) {
    if (levels.firstNonFiniteIndex() < 0) {
        return std::nullopt;
    }
    return InputProblem{InputFault::Unusable,
                        std::to_string(levels.notANumberCount() + levels.infiniteCount()) +
                            " samples are not finite numbers (NaN or infinite), the first at "
                            "index " +
                            std::to_string(levels.firstNonFiniteIndex())};
}

// Loads the whole input into memory. The caller's sequence is changed at the very end, so it keeps
// its old content on any problem, while shape may already be filled in.
std::optional<InputProblem> loadSequenceInput(const std::filesystem::path& path,
                                              LoadedSequence& sequence, InputShape& shape) {
    SequenceBuffer samples;
    SampleLevels levels;
    // One below the int32_t maximum, 2147483646, so that the count still fits in an int32_t after
    // the closing zero is added.
    const int64_t longest = std::numeric_limits<int32_t>::max() - 1;
    bool overLong = false;
    std::optional<InputProblem> problem;
    // The samples the input announces are asked for at once, so that a shortage is known
    // before any reading, with the amount.
    const uint64_t expected = expectedSampleCount(path);
    // The 1 allows for the trailing element that a sequence file's size includes. The count is
    // just a forecast, so the handler below checks the real number again.
    if (expected > static_cast<uint64_t>(longest) + 1) {
        return tooLongProblem();
    }
    try {
        samples.reserve(expected);
    } catch (const std::bad_alloc&) {
        return outOfMemory(expected * sizeof(double));
    } catch (const std::length_error&) {
        return outOfMemory(expected * sizeof(double));
    }
    try {
        problem = readInputBlocks(
            path,
            [&](std::span<const double> block) {
                levels.add(block);
                // Decided before the block is stored, so an overlong input stops without growing
                // the buffer further.
                overLong = levels.count() > longest;
                if (!overLong) {
                    samples.insert(samples.end(), block.begin(), block.end());
                }
                return !overLong;
            },
            shape);
    } catch (const std::bad_alloc&) {
        // An estimate: a growing buffer holds its old and new storage at once, hence the factor 2.
        // With 999999 samples counted, it is 16000000 bytes, shown as "16 MB".
        return outOfMemory((levels.count() + 1) * sizeof(double) * 2);
    }
    // Must come before the other checks, because a reading stopped by the handler can come back
    // without a problem and would pass for a complete one.
    if (overLong) {
        return tooLongProblem();
    }
    if (!problem) {
        problem = contentProblem(levels, shape);
    }
    // Comes after contentProblem, so that a file that is no sound at all is reported as such and
    // not by its count of NaN values.
    if (!problem) {
        problem = nonFiniteProblem(levels);
    }
    if (problem) {
        return problem;
    }
    // Taken before the closing zero is added, so the buffer is one longer than totalSamples: 100
    // samples make a buffer of 101.
    sequence.totalSamples = static_cast<int32_t>(samples.size());
    samples.push_back(0.0);
    sequence.buffer.swap(samples);
    return std::nullopt;
}

} // namespace yammle
