// Writing a sequence to the file kind its name asks for: a sequence file or standard audio.
#include "file/SequenceOutput.h"

#include "audio/Resampler.h"
#include "core/BlockLoop.h"
#include "core/Constants.h"
#include "file/SampleBytes.h"

#include <utility>
#include <vector>

namespace yammle {

SequenceOutputStream::SequenceOutputStream(const std::filesystem::path& path, OutputKind kind,
                                           const AudioFormat& format, OutputBatch* batch) {
    if (kind == OutputKind::Sequence) {
        sequenceFile = std::make_unique<OutputFile>(path, batch);
    } else {
        audio = std::make_unique<AudioFileStream>(path, kind, format.sampleFormat,
                                                  format.sampleRateHz, batch);
    }
}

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
    return forEachBlock(samples, ENCODE_BLOCK_SAMPLES, [&](std::span<const double> block) {
        bytes.resize(block.size() * SAMPLE_BYTES);
        for (size_t i = 0; i < block.size(); ++i) {
            encodeSample(block[i],
                         reinterpret_cast<unsigned char*>(bytes.data() + i * SAMPLE_BYTES));
        }
        return sequenceFile->write(bytes) || failWith(sequenceFile->error());
    });
}

bool SequenceOutputStream::finish(double trailingElement) {
    if (audio) {
        return audio->finish() || failWith(audio->error());
    }
    return (write(std::span<const double>(&trailingElement, 1)) && sequenceFile->commit()) ||
           failWith(sequenceFile->error());
}

SequenceWriteResult writeSequenceOutput(const std::filesystem::path& path, OutputKind kind,
                                        const AudioFormat& format, const SequenceBuffer& buffer,
                                        int32_t totalSamples, OutputBatch* batch) {
    SequenceWriteResult result;
    const std::span<const double> played(buffer.data(), static_cast<size_t>(totalSamples));
    // Resampling and loudness need the whole sound; otherwise the played samples are written
    // as they stand.
    std::vector<double> prepared;
    std::span<const double> samples = played;
    if (kind != OutputKind::Sequence &&
        (format.sampleRateHz != SAMPLE_RATE_HZ || format.loudnessLufs)) {
        if (!appendStandardAudio(played, format, prepared, result.loudness, result.error)) {
            return result;
        }
        samples = prepared;
    }
    SequenceOutputStream stream(path, kind, format, batch);
    result.written = stream.open() && stream.write(samples) &&
                     stream.finish(buffer[static_cast<size_t>(totalSamples)]);
    result.error = stream.error();
    result.clippedCount = stream.clippedCount();
    return result;
}

bool appendStandardAudio(std::span<const double> played, const AudioFormat& format,
                         std::vector<double>& output, LoudnessGain& loudness, std::string& error) {
    std::vector<double> prepared;
    if (format.sampleRateHz != SAMPLE_RATE_HZ) {
        if (!resample(played, SAMPLE_RATE_HZ, format.sampleRateHz, prepared, error)) {
            return false;
        }
    } else {
        prepared.assign(played.begin(), played.end());
    }
    if (format.loudnessLufs) {
        loudness = normalizeLoudness(prepared, format.sampleRateHz, *format.loudnessLufs);
    }
    if (output.empty()) {
        output = std::move(prepared);
    } else {
        output.insert(output.end(), prepared.begin(), prepared.end());
    }
    return true;
}

} // namespace yammle
