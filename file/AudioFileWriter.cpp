// Writing mono standard audio files (.wav, .flac, .ogg) with libsndfile, block by block.
#include "file/AudioFileWriter.h"

#include "audio/SampleQuantization.h"
#include "audio/UnitClipping.h"
#include "core/BlockLoop.h"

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

// Integer formats are written at 2^(bits - 1) steps per unit, the scale at which libsndfile
// reads them back, so that a sample reads back within half a step (1.0 itself, which needs one
// step more than the format holds, within one step).
double integerFullScale(OutputKind kind, SampleFormat sampleFormat) {
    if (kind == OutputKind::Ogg || sampleFormat == SampleFormat::Float) {
        return 0.0;
    }
    return sampleFormat == SampleFormat::Pcm24 ? 8388608.0 : 32768.0;
}

// Samples are prepared and handed to libsndfile a block at a time, so that a long sequence
// needs no copy of its own size.
constexpr size_t WRITE_BLOCK_SAMPLES = 8192;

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
    if (file.writesNewFile()) {
        buffered = std::make_unique<BufferedSoundOutput>(file.descriptor());
        sound =
            sf_open_virtual(&BufferedSoundOutput::callbacks(), SFM_WRITE, &info, buffered.get());
    } else {
        sound = sf_open_fd(file.descriptor(), SFM_WRITE, &info, SF_FALSE);
    }
    if (sound == nullptr) {
        return failWithLibraryError(sf_strerror(nullptr));
    }
    return true;
}

// Samples are prepared and handed to libsndfile a block at a time, so that a long sequence
// needs no copy of its own size.
bool AudioFileStream::write(std::span<const double> samples) {
    return forEachBlock(samples, WRITE_BLOCK_SAMPLES, [&](std::span<const double> block) {
        const auto count = static_cast<sf_count_t>(block.size());
        errno = 0;
        return writeBlock(block) == count || failWithLibraryError(sf_strerror(sound));
    });
}

// Float .wav files take the samples as they are; Ogg Vorbis takes them limited to ±1; integer
// formats take them as whole steps.
int64_t AudioFileStream::writeBlock(std::span<const double> block) {
    const auto count = static_cast<sf_count_t>(block.size());
    if (kind == OutputKind::Wav && sampleFormat == SampleFormat::Float) {
        return sf_writef_double(sound, block.data(), count);
    }
    const double fullScale = integerFullScale(kind, sampleFormat);
    if (fullScale == 0.0) {
        preparedSamples.assign(block.begin(), block.end());
        clipped += clipToUnitRange(preparedSamples);
        return sf_writef_double(sound, preparedSamples.data(), count);
    }
    // 16-bit steps go as shorts, which libsndfile copies as they are.
    if (sampleFormat == SampleFormat::Pcm16) {
        preparedShorts.resize(block.size());
        clipped += quantizeSamples(block, fullScale, preparedShorts.data());
        return sf_writef_short(sound, preparedShorts.data(), count);
    }
    preparedIntegers.resize(block.size());
    clipped += quantizeSamples(block, fullScale, preparedIntegers.data());
    return sf_writef_int(sound, preparedIntegers.data(), count);
}

bool AudioFileStream::finish() {
    errno = 0;
    const int closeStatus = sf_close(sound);
    sound = nullptr;
    if (closeStatus != 0) {
        return failWithLibraryError(sf_error_number(closeStatus));
    }
    if (buffered && !buffered->flush()) {
        return failWithLibraryError("the file could not be written");
    }
    if (!file.commit()) {
        lastError = file.error();
        return false;
    }
    return true;
}

} // namespace yammle
