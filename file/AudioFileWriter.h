// Writing mono standard audio files (.wav, .flac, .ogg) with libsndfile, block by block.
#pragma once

#include "file/BufferedSoundOutput.h"
#include "file/OutputFile.h"
#include "file/OutputFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sf_private_tag;

namespace yammle {

// A mono file of the given kind (not OutputKind::Sequence), written atomically over a regular
// file and in place on a device or pipe. Samples beyond ±1 are clipped, except in 32-bit float
// .wav files, which hold them as they are.
class AudioFileStream {
  public:
    // With a batch, finish() leaves a regular file to the batch to put into place.
    AudioFileStream(const std::filesystem::path& path, OutputKind kind, SampleFormat sampleFormat,
                    int32_t sampleRateHz, OutputBatch* batch = nullptr);
    ~AudioFileStream();
    AudioFileStream(const AudioFileStream&) = delete;
    AudioFileStream& operator=(const AudioFileStream&) = delete;

    [[nodiscard]] bool open();
    [[nodiscard]] bool write(std::span<const double> samples);
    // Completes the file and puts it into place.
    [[nodiscard]] bool finish();

    [[nodiscard]] const std::string& error() const { return lastError; }
    // Samples beyond ±1 that were limited to ±1.
    [[nodiscard]] int64_t clippedCount() const { return clipped; }

  private:
    // The system's reason for the failure when there is one, else libraryReason.
    bool failWithLibraryError(const char* libraryReason);
    // Hands one block to libsndfile; the number of samples it took.
    int64_t writeBlock(std::span<const double> block);

    OutputFile file;
    // Gathers libsndfile's writes to a regular file; none on devices and pipes, which take them
    // as they come.
    std::unique_ptr<BufferedSoundOutput> buffered;
    OutputKind kind;
    SampleFormat sampleFormat;
    int32_t sampleRateHz;
    sf_private_tag* sound = nullptr;
    std::vector<double> preparedSamples;
    std::vector<int16_t> preparedShorts;
    std::vector<int32_t> preparedIntegers;
    int64_t clipped = 0;
    std::string lastError;
};

} // namespace yammle
