// Writing mono standard audio files (.wav, .flac, .ogg) with libsndfile, block by block.
#include "cli/AudioFileWriter.h"

#include "cli/UnitClipping.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sndfile.h>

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
    const int64_t clipped = clipToUnitRange(samples);
    if (fullScale > 0.0) {
        for (double& sample : samples) {
            sample = std::min(sample * fullScale, fullScale - 1.0);
        }
    }
    return clipped;
}

} // namespace

AudioFileStream::AudioFileStream(const std::filesystem::path& path, OutputKind kind,
                                 SampleFormat sampleFormat, int32_t sampleRateHz,
                                 OutputBatch* batch)
    : file(path, batch), kind(kind), sampleFormat(sampleFormat), sampleRateHz(sampleRateHz) {}

AudioFileStream::~AudioFileStream() {
    if (sound != nullptr) {
        sf_close(sound);
    }
}

// libsndfile words a failed write of the system as its own problem ("No error defined",
// "problem with initialization of the flac decoder"): the system's reason is told instead
// when there is one.
bool AudioFileStream::failWithLibraryError(const char* libraryReason) {
    const int systemError = errno;
    lastError = systemError != 0 ? std::strerror(systemError) : libraryReason;
    return false;
}

bool AudioFileStream::open() {
    SF_INFO info{};
    info.samplerate = sampleRateHz;
    info.channels = 1;
    info.format = libsndfileFormat(kind, sampleFormat);
    if (sf_format_check(&info) == 0) {
        lastError = "this libsndfile cannot write that format";
        return false;
    }
    if (!file.open()) {
        lastError = file.error();
        return false;
    }
    if (!file.seekable() && kind == OutputKind::Wav) {
        lastError = "a .wav file needs a seekable output, not a pipe; use .flac, .ogg or .yt";
        return false;
    }
    errno = 0;
    sound = sf_open_fd(file.descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (sound == nullptr) {
        return failWithLibraryError(sf_strerror(nullptr));
    }
    if (integerFullScale(kind, sampleFormat) > 0.0) {
        sf_command(sound, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
    }
    return true;
}

bool AudioFileStream::write(std::span<const double> samples) {
    prepared.assign(samples.begin(), samples.end());
    clipped += prepareSamples(prepared, kind, sampleFormat);
    const auto count = static_cast<sf_count_t>(prepared.size());
    errno = 0;
    return sf_writef_double(sound, prepared.data(), count) == count ||
           failWithLibraryError(sf_strerror(sound));
}

bool AudioFileStream::finish() {
    errno = 0;
    const int closeStatus = sf_close(sound);
    sound = nullptr;
    if (closeStatus != 0) {
        return failWithLibraryError(sf_error_number(closeStatus));
    }
    if (!file.commit()) {
        lastError = file.error();
        return false;
    }
    return true;
}

} // namespace yammle
