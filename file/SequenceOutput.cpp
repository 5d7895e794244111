// Writing a sequence to the file kind its name asks for: a sequence file or standard audio.
#include "file/SequenceOutput.h"

#include "audio/ClipFreeGain.h"
#include "audio/ResampledPass.h"
#include "audio/Resampler.h"
#include "audio/SampleLevels.h"
#include "core/BlockLoop.h"
#include "core/Constants.h"
#include "file/SampleBytes.h"

#include <utility>
#include <vector>

namespace yammle {

// Sets exactly one of the two pointers. The other methods choose their path by testing audio,
// since kind itself is not kept. A sequence file ignores format.
SequenceOutputStream::SequenceOutputStream(const std::filesystem::path& path, OutputKind kind,
                                           const AudioFormat& format, OutputBatch* batch) {
    if (kind == OutputKind::Sequence) {
        sequenceFile = std::make_unique<OutputFile>(path, batch);
    } else {
        audio = std::make_unique<AudioFileStream>(path, kind, format.sampleFormat,
                                                  format.sampleRateHz, batch);
    }
}

// Returns false so that a step can be written as "step || failWith(...)", where the reason is
// fetched only once the step has failed.
bool SequenceOutputStream::failWith(const std::string& reason) {
    lastError = reason;
    return false;
}

bool SequenceOutputStream::open() {
    if (audio) {
        return audio->open() || failWith(audio->error());
    }
    return sequenceFile->open() || failWith(sequenceFile->error());
}

bool SequenceOutputStream::write(std::span<const double> samples) {
    if (audio) {
        return audio->write(samples) || failWith(audio->error());
    }
    // Encoded a block at a time, so that a long sequence needs no copy of its own size.
    constexpr size_t ENCODE_BLOCK_SAMPLES = 8192;
    // 20000 samples go out as blocks of 8192, 8192 and 3616. Resizing bytes for each block keeps
    // the shorter last one from carrying leftovers of the block before.
    return forEachBlock(samples, ENCODE_BLOCK_SAMPLES, [&](std::span<const double> block) {
        bytes.resize(block.size() * SAMPLE_BYTES);
        for (size_t i = 0; i < block.size(); ++i) {
            encodeSample(block[i],
                         reinterpret_cast<unsigned char*>(bytes.data() + i * SAMPLE_BYTES));
        }
        return sequenceFile->write(bytes) || failWith(sequenceFile->error());
    });
}

// Must come last, after all the played samples. Standard audio ignores trailingElement.
bool SequenceOutputStream::finish(double trailingElement) {
    if (audio) {
        return audio->finish() || failWith(audio->error());
    }
    // The commit is reached only once the trailing element is written, so a failed write never
    // puts an incomplete sequence file into place.
    return (write(std::span<const double>(&trailingElement, 1)) && sequenceFile->commit()) ||
           failWith(sequenceFile->error());
}

SequenceWriteResult writeSequenceOutput(const std::filesystem::path& path, OutputKind kind,
                                        const AudioFormat& format, const SoundPass& played,
                                        double trailingElement, OutputBatch* batch) {
    SequenceWriteResult result;
    const bool standardAudio = kind != OutputKind::Sequence;
    // A sequence file is never resampled, whatever rate format holds.
    const bool resampling = standardAudio && format.sampleRateHz != SAMPLE_RATE_HZ;
    // The played samples as the output holds them, brought to its rate on the way.
    ResampledPass resampled(played, SAMPLE_RATE_HZ, format.sampleRateHz);
    // The lambda refers to resampled rather than owning it, so output must not outlive this call.
    const SoundPass output =
        resampling
            ? SoundPass([&](const LoudnessBlockHandler& onBlock) { return resampled(onBlock); })
            : played;
    // A loudness target, or resampling that could clip, needs the whole sound measured, in a
    // pass of its own, before the first sample is written.
    const bool normalising = standardAudio && format.loudnessLufs.has_value();
    double gain = 1.0;
    if (normalising) {
        const std::optional<LoudnessGain> found =
            findLoudnessGain(output, format.sampleRateHz, *format.loudnessLufs);
        // An empty resampler error means that the pass itself did not report a failure, so the
        // measurement gets a reason of its own.
        if (!found) {
            result.error = resampled.error().empty() ? "the loudness could not be measured"
                                                     : resampled.error();
            return result;
        }
        result.loudness = *found;
        gain = found->factor();
    } else if (resampling) {
        // A resampled peak of 1.25, for example, needs a factor of at most 0.8 to stay within ±1.
        const std::optional<double> found = findClipFreeGain(output);
        if (!found) {
            result.error = resampled.error();
            return result;
        }
        result.clipFreeGain = *found;
        gain = *found;
    }
    // Created after measuring, so that a failed measurement returns before the output is opened.
    SequenceOutputStream stream(path, kind, format, batch);
    std::vector<double> scaled;
    // The order matters: finish() runs only if the stream opened and the whole pass succeeded.
    result.written =
        stream.open() && output([&](std::span<const double> block) {
            // For a sequence file gain is still 1.0 here, so its samples pass through unscaled.
            return stream.write(gain != 1.0 ? scaledBlock(block, gain, scaled) : block);
        }) &&
        stream.finish(trailingElement);
    result.error = stream.error().empty() ? resampled.error() : stream.error();
    result.clippedCount = stream.clippedCount();
    return result;
}

SequenceWriteResult writeSequenceOutput(const std::filesystem::path& path, OutputKind kind,
                                        const AudioFormat& format, const SequenceBuffer& buffer,
                                        int32_t totalSamples, OutputBatch* batch) {
    // The buffer must hold at least totalSamples + 1 elements: with 3 played samples, elements 0
    // to 2 are played and element 3 is the trailing one.
    return writeSequenceOutput(path, kind, format, passOver(buffer, totalSamples),
                               buffer[static_cast<size_t>(totalSamples)], batch);
}

// The pass holds a view, not a copy: buffer must outlive it and must not be reallocated meanwhile.
// Each call hands over all the samples as one block.
SoundPass passOver(const SequenceBuffer& buffer, int32_t totalSamples) {
    const std::span<const double> played(buffer.data(), static_cast<size_t>(totalSamples));
    return [played](const LoudnessBlockHandler& onBlock) { return onBlock(played); };
}

// Gain is worked out for this sound alone, and what output already holds is not rescaled. If
// resampling fails, output is left as it was.
bool appendStandardAudio(std::span<const double> played, const AudioFormat& format,
                         std::vector<double>& output, OutputGain& gain, std::string& error) {
    std::vector<double> prepared;
    if (format.sampleRateHz != SAMPLE_RATE_HZ) {
        if (!resample(played, SAMPLE_RATE_HZ, format.sampleRateHz, prepared, error)) {
            return false;
        }
    } else {
        prepared.assign(played.begin(), played.end());
    }
    if (format.loudnessLufs) {
        gain.loudness = normalizeLoudness(prepared, format.sampleRateHz, *format.loudnessLufs);
    } else if (format.sampleRateHz != SAMPLE_RATE_HZ) {
        // Measured after resampling, because the conversion can raise peaks above those of the
        // input.
        SampleLevels levels;
        levels.add(prepared);
        gain.clipFreeGain = clipFreeGain(levels.peak());
        if (gain.clipFreeGain != 1.0) {
            for (double& sample : prepared) {
                sample *= gain.clipFreeGain;
            }
        }
    }
    // The first sound is moved in, which spares a copy of its full size.
    if (output.empty()) {
        output = std::move(prepared);
    } else {
        output.insert(output.end(), prepared.begin(), prepared.end());
    }
    return true;
}

} // namespace yammle
