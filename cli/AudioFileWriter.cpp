// Writing mono standard audio files (.wav, .flac, .ogg) with libsndfile.
#include "cli/AudioFileWriter.h"

#include "cli/AtomicFile.h"

#include <algorithm>
#include <sndfile.h>
#include <vector>

namespace {

int libsndfileFormat(OutputKind kind, SampleFormat sampleFormat) {
    if (kind == OutputKind::Ogg) {
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    const int container = kind == OutputKind::Flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV;
    switch (sampleFormat) {
    case SampleFormat::Pcm16:
        return container | SF_FORMAT_PCM_16;
    case SampleFormat::Pcm24:
        return container | SF_FORMAT_PCM_24;
    case SampleFormat::Float:
        return container | SF_FORMAT_FLOAT;
    }
    return container | SF_FORMAT_PCM_16;
}

bool keepsFullRange(OutputKind kind, SampleFormat sampleFormat) {
    return kind == OutputKind::Wav && sampleFormat == SampleFormat::Float;
}

int64_t clipToUnitRange(std::vector<double>& samples) {
    int64_t clipped = 0;
    for (double& sample : samples) {
        if (sample > 1.0 || sample < -1.0) {
            sample = std::clamp(sample, -1.0, 1.0);
            ++clipped;
        }
    }
    return clipped;
}

} // namespace

AudioWriteResult writeAudioFile(const std::filesystem::path& path, OutputKind kind,
                                SampleFormat sampleFormat, int32_t sampleRateHz,
                                std::span<const double> samples) {
    AudioWriteResult result;
    std::vector<double> prepared(samples.begin(), samples.end());
    if (!keepsFullRange(kind, sampleFormat)) {
        result.clippedCount = clipToUnitRange(prepared);
    }

    SF_INFO info{};
    info.samplerate = sampleRateHz;
    info.channels = 1;
    info.format = libsndfileFormat(kind, sampleFormat);
    if (sf_format_check(&info) == 0) {
        result.error = "this libsndfile cannot write that format";
        return result;
    }

    AtomicFile file(path);
    if (!file.open()) {
        result.error = file.error();
        return result;
    }
    SNDFILE* sound = sf_open_fd(file.descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (sound == nullptr) {
        result.error = sf_strerror(nullptr);
        return result;
    }
    const auto count = static_cast<sf_count_t>(prepared.size());
    const bool allWritten = sf_writef_double(sound, prepared.data(), count) == count;
    if (!allWritten) {
        result.error = sf_strerror(sound);
    }
    const int closeStatus = sf_close(sound);
    if (allWritten && closeStatus != 0) {
        result.error = sf_error_number(closeStatus);
    }
    if (!allWritten || closeStatus != 0) {
        return result;
    }
    if (!file.commit()) {
        result.error = file.error();
        return result;
    }
    result.written = true;
    return result;
}
