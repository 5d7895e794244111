// Reading a standard sound file (anything libsndfile recognises by its header) in blocks, mixed
// to mono and brought to 44100 Hz, with a file that ends before its header says told apart.
#pragma once

#include "file/SequenceInput.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sf_private_tag;

namespace yammle {

class SoundFileReader {
  public:
    SoundFileReader() = default;
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    // Opens the file at descriptor (left open, and the caller's to close) as standard audio;
    // false when it is none, so that it can be read as a sequence file. A file that starts like
    // a WAV, FLAC or Ogg file but that libsndfile cannot open is one, a damaged one that read()
    // refuses.
    [[nodiscard]] bool open(int descriptor, const std::filesystem::path& path);

    // Hands the samples to onBlock in blocks, in order; onBlock returns false to stop. A file
    // that ends early is read to where it ends and described in shape.shortfall; one that holds
    // nothing that can be decoded, or whose rate cannot be converted, is refused.
    [[nodiscard]] std::optional<InputProblem> read(const SampleBlockHandler& onBlock,
                                                   InputShape& shape);

    // The number of samples at 44100 Hz that the header announces; nothing when it announces
    // none (a FLAC file written to a pipe, for one).
    [[nodiscard]] std::optional<int64_t> announcedSampleCount() const;

  private:
    // The frames the header declares, or -1 when it declares no usable number.
    [[nodiscard]] int64_t declaredFrames() const;
    [[nodiscard]] std::optional<InputProblem> readFrames(const SampleBlockHandler& onBlock,
                                                         int64_t& framesRead);

    sf_private_tag* sound = nullptr;
    std::string kind; // "WAV", "FLAC", "Ogg" or "sound"
    int32_t sampleRateHz = 0;
    int32_t channels = 0;
    int32_t format = 0;
    int64_t frames = 0; // as libsndfile counts them: for WAV, no more than the data holds
};

} // namespace yammle
