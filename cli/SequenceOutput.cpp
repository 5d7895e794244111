// Writing a sequence to the file kind its name asks for: a sequence file or standard audio.
#include "cli/SequenceOutput.h"

#include "cli/AudioFileWriter.h"
#include "cli/Resampler.h"
#include "core/Constants.h"
#include "file/SequenceFile.h"

#include <span>
#include <vector>

namespace yammle {

// Writes a buffer either as a sequence file or as standard audio. A sequence file gets the whole
// buffer, including what lies beyond totalSamples; audio gets only the first totalSamples, which
// must not exceed the buffer's size. Those pass through appendStandardAudio, which resamples and
// then sets loudness, before the audio writer reports errors and clipped samples.
SequenceWriteResult writeSequenceOutput(const std::filesystem::path& path, OutputKind kind,
                                        const AudioFormat& format, const SequenceBuffer& buffer,
                                        int32_t totalSamples) {
    SequenceWriteResult result;
    if (kind == OutputKind::Sequence) {
        result.written = saveSequenceFile(path, buffer);
        if (!result.written) {
            result.error = "the sequence file could not be written";
        }
        return result;
    }

    const std::span<const double> played(buffer.data(), static_cast<size_t>(totalSamples));
    std::vector<double> samples;
    if (!appendStandardAudio(played, format, samples, result.loudness, result.error)) {
        return result;
    }
    const AudioWriteResult audio =
        writeAudioFile(path, kind, format.sampleFormat, format.sampleRateHz, samples);
    result.written = audio.written;
    result.error = audio.error;
    result.clippedCount = audio.clippedCount;
    return result;
}

// Appends to output rather than replacing it, so repeated calls can join several sequences. Work
// happens in prepared, and a failed resampling leaves output as it was.
bool appendStandardAudio(std::span<const double> played, const AudioFormat& format,
                         std::vector<double>& output, LoudnessGain& loudness, std::string& error) {
    std::vector<double> prepared;
    const int32_t sequenceRateHz = SAMPLE_RATE_HZ;
    if (format.sampleRateHz != sequenceRateHz) {
        if (!resample(played, sequenceRateHz, format.sampleRateHz, prepared, error)) {
            return false;
        }
    } else {
        prepared.assign(played.begin(), played.end());
    }
    if (format.loudnessLufs) {
        // Runs after resampling, at the file's own rate, and on this sequence alone, not on what
        // output already holds. Without a target, loudness is left untouched.
        loudness = normalizeLoudness(prepared, format.sampleRateHz, *format.loudnessLufs);
    }
    output.insert(output.end(), prepared.begin(), prepared.end());
    return true;
}

} // namespace yammle
