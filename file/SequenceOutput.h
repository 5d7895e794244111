// Writing a sequence to the file kind its name asks for: a sequence file or standard audio.
#pragma once

#include "audio/Loudness.h"
#include "core/ProgramState.h"
#include "file/AudioFileWriter.h"
#include "file/OutputFile.h"
#include "file/OutputFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace yammle {

struct SequenceWriteResult {
    bool written = false;
    std::string error;        // why not, when written is false
    int64_t clippedCount = 0; // samples limited to ±1 in standard audio output
    LoudnessGain loudness;    // when format asks for a loudness target
    // Without one, below 1 where the samples resampled to another rate would have clipped: the
    // factor that kept them within ±1.
    double clipFreeGain = 1.0;
};

// The gain standard audio took on its way to the output (see appendStandardAudio).
struct OutputGain {
    LoudnessGain loudness; // when the format asks for a loudness target
    double clipFreeGain = 1.0;
};

// The played samples of a sequence, written block by block at 44100 Hz. A sequence file
// receives them followed by a trailing element, exactly as Save writes a planned sequence;
// standard audio receives the samples alone.
class SequenceOutputStream {
  public:
    // With a batch, finish() leaves a regular file to the batch to put into place.
    SequenceOutputStream(const std::filesystem::path& path, OutputKind kind,
                         const AudioFormat& format, OutputBatch* batch = nullptr);

    [[nodiscard]] bool open();
    [[nodiscard]] bool write(std::span<const double> samples);
    [[nodiscard]] bool finish(double trailingElement);

    [[nodiscard]] const std::string& error() const { return lastError; }
    [[nodiscard]] int64_t clippedCount() const { return audio ? audio->clippedCount() : 0; }

  private:
    bool failWith(const std::string& reason);

    std::unique_ptr<OutputFile> sequenceFile;
    std::unique_ptr<AudioFileStream> audio;
    std::string bytes;
    std::string lastError;
};

// A sequence file receives every element of the buffer, the trailing one included, exactly as
// Save writes it. Standard audio receives the played samples 0 to totalSamples - 1, resampled
// when format asks for a rate other than 44100 Hz and normalised when it asks for a loudness;
// resampled without a loudness target, they are lowered as a whole where they would clip.
// With a batch, a regular file is put into place by the batch.
[[nodiscard]] SequenceWriteResult writeSequenceOutput(const std::filesystem::path& path,
                                                      OutputKind kind, const AudioFormat& format,
                                                      const SequenceBuffer& buffer,
                                                      int32_t totalSamples,
                                                      OutputBatch* batch = nullptr);

// The same for a sound that pass hands over block by block, in order, each time it is called (a
// loudness target takes more than one pass), followed in a sequence file by trailingElement: a
// long sound needs no memory of its own size. Resampled, up to ResampledPass::KEPT_SECONDS_MAX
// of it is kept in memory, so that it is converted once.
[[nodiscard]] SequenceWriteResult
writeSequenceOutput(const std::filesystem::path& path, OutputKind kind, const AudioFormat& format,
                    const SoundPass& played, double trailingElement, OutputBatch* batch = nullptr);

// A pass over the played samples of a sequence, samples 0 to totalSamples - 1 of buffer.
[[nodiscard]] SoundPass passOver(const SequenceBuffer& buffer, int32_t totalSamples);

// The played samples as standard audio output holds them, resampled to format's rate and
// normalised to its loudness target (or, without one, lowered where resampling would clip),
// appended to output. On false, error says why.
[[nodiscard]] bool appendStandardAudio(std::span<const double> played, const AudioFormat& format,
                                       std::vector<double>& output, OutputGain& gain,
                                       std::string& error);

} // namespace yammle
