// Writing mono standard audio files (.wav, .flac, .ogg) with libsndfile.
#include "cli/AudioFileWriter.h"

#include "file/AtomicFile.h"

#include <algorithm>
#include <sndfile.h>
#include <vector>

namespace yammle {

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

// Integer formats are written unnormalised at 2^(bits - 1) steps per unit, the scale at which
// libsndfile reads them back, so that a sample reads back within half a step (1.0 itself,
// which needs one step more than the format holds, within one step).
double integerFullScale(OutputKind kind, SampleFormat sampleFormat) {
    if (kind == OutputKind::Ogg || sampleFormat == SampleFormat::Float) {
        return 0.0;
    }
    return sampleFormat == SampleFormat::Pcm24 ? 8388608.0 : 32768.0;
}

// Limits the samples to ±1 (not for float .wav files, which hold any value) and scales them to
// integer steps where the format is one of whole numbers. Returns how many lay beyond ±1.
int64_t prepareSamples(std::vector<double>& samples, OutputKind kind, SampleFormat sampleFormat) {
    if (kind == OutputKind::Wav && sampleFormat == SampleFormat::Float) {
        return 0;
    }
    const double fullScale = integerFullScale(kind, sampleFormat);
    int64_t clipped = 0;
    for (double& sample : samples) {
        if (sample > 1.0 || sample < -1.0) {
            ++clipped;
        }
        sample = std::clamp(sample, -1.0, 1.0);
        if (fullScale > 0.0) {
            sample = std::min(sample * fullScale, fullScale - 1.0);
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
    result.clippedCount = prepareSamples(prepared, kind, sampleFormat);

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
    if (integerFullScale(kind, sampleFormat) > 0.0) {
        sf_command(sound, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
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

} // namespace yammle
