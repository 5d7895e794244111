// Reading a standard sound file (anything libsndfile recognises by its header) in blocks, mixed
// to mono and brought to 44100 Hz, with a file that ends before its header says told apart.
#include "file/SoundFileReader.h"

#include "audio/Resampler.h"
#include "core/Constants.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sndfile.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace yammle {

namespace {

// Samples of all channels together read at a time, whatever the number of channels.
constexpr size_t BLOCK_SAMPLES = 65536;

constexpr int64_t LONGEST_SEQUENCE = std::numeric_limits<int32_t>::max() - 1;

// The rates libsamplerate converts to 44100 Hz: ratios from 1/256 to 256.
constexpr int32_t MAX_RATIO = 256;
constexpr int32_t LOWEST_RATE_HZ = (SAMPLE_RATE_HZ + MAX_RATIO - 1) / MAX_RATIO;
constexpr int32_t HIGHEST_RATE_HZ = SAMPLE_RATE_HZ * MAX_RATIO;

// A data chunk size that a writer which could not go back to its header leaves there: nothing,
// or a number near the largest a 32-bit size holds.
constexpr uint32_t PLACEHOLDER_DATA_BYTES = 0x7FFFF000U;

// The kind of file its first bytes show, for files libsndfile cannot open; empty when none.
std::string kindFromSignature(int descriptor) {
    std::array<char, 12> start{};
    if (::pread(descriptor, start.data(), start.size(), 0) != static_cast<ssize_t>(start.size())) {
        return "";
    }
    const std::string_view bytes(start.data(), start.size());
    const std::string_view container = bytes.substr(8, 4);
    if ((bytes.starts_with("RIFF") && container == "WAVE") || bytes.starts_with("RF64")) {
        return "WAV";
    }
    if (bytes.starts_with("FORM") && (container == "AIFF" || container == "AIFC")) {
        return "AIFF";
    }
    if (bytes.starts_with("fLaC")) {
        return "FLAC";
    }
    return bytes.starts_with("OggS") ? "Ogg" : "";
}

std::string kindFromFormat(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
        return "WAV";
    case SF_FORMAT_AIFF:
        return "AIFF";
    case SF_FORMAT_FLAC:
        return "FLAC";
    case SF_FORMAT_OGG:
        return "Ogg";
    default:
        return "sound";
    }
}

// Bytes a sample of uncompressed data takes, or 0 for compressed data.
int32_t sampleBytes(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 4;
    case SF_FORMAT_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// MPEG audio has no header, only a frame sync of 12 bits, which the first sample of a sequence
// file can hold by chance: it counts only under its own name.
bool recognisedAsAudio(const SF_INFO& info, const std::filesystem::path& path) {
    return (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG || path.extension() == ".mp3";
}

InputProblem damagedFile(const std::string& kind) {
    return {InputFault::Unusable,
            "the file is a truncated or damaged " + kind + " file: nothing in it can be decoded"};
}

void mixToMono(std::span<const double> interleaved, int32_t channels, std::span<double> mono) {
    const auto width = static_cast<size_t>(channels);
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        double sum = 0.0;
        for (size_t channel = 0; channel < width; ++channel) {
            sum += interleaved[frame * width + channel];
        }
        mono[frame] = sum / channels;
    }
}

} // namespace

SoundFileReader::~SoundFileReader() {
    if (sound != nullptr) {
        sf_close(sound);
    }
}

bool SoundFileReader::open(int descriptor, const std::filesystem::path& path) {
    // libsndfile closes a descriptor it fails to open, whatever it is told: it is given a copy
    // of its own.
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    SF_INFO info{};
    sound = copy < 0 ? nullptr : sf_open_fd(copy, SFM_READ, &info, SF_TRUE);
    if (sound == nullptr) {
        kind = kindFromSignature(descriptor);
        return !kind.empty();
    }
    if (!recognisedAsAudio(info, path)) {
        return false;
    }
    kind = kindFromFormat(info.format);
    sampleRateHz = info.samplerate;
    channels = info.channels;
    format = info.format;
    frames = info.frames;
    return true;
}

std::optional<int64_t> SoundFileReader::announcedSampleCount() const {
    if (sound == nullptr || frames == SF_COUNT_MAX || sampleRateHz <= 0) {
        return std::nullopt;
    }
    return resampledLength(frames, sampleRateHz, SAMPLE_RATE_HZ);
}

// libsndfile counts a WAV file's frames by the data that is there: the size its header declares
// is in the data chunk's own header.
int64_t SoundFileReader::declaredFrames() const {
    const int type = format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) {
        return frames == SF_COUNT_MAX ? -1 : frames;
    }
    SF_CHUNK_INFO data{};
    std::memcpy(data.id, "data", 4);
    data.id_size = 4;
    SF_CHUNK_ITERATOR* chunk = sf_get_chunk_iterator(sound, &data);
    const int64_t frameBytes = static_cast<int64_t>(sampleBytes(format)) * channels;
    if (chunk == nullptr || sf_get_chunk_size(chunk, &data) != SF_ERR_NO_ERROR || frameBytes == 0 ||
        data.datalen == 0 || data.datalen >= PLACEHOLDER_DATA_BYTES) {
        return -1;
    }
    return data.datalen / frameBytes;
}

std::optional<InputProblem> SoundFileReader::read(const SampleBlockHandler& onBlock,
                                                  InputShape& shape) {
    if (sound == nullptr) {
        return damagedFile(kind);
    }
    if (sampleRateHz < LOWEST_RATE_HZ || sampleRateHz > HIGHEST_RATE_HZ) {
        return InputProblem{InputFault::Unusable, "its sample rate, " +
                                                      std::to_string(sampleRateHz) +
                                                      " Hz, cannot be read: sound files from " +
                                                      std::to_string(LOWEST_RATE_HZ) + " to " +
                                                      std::to_string(HIGHEST_RATE_HZ) + " Hz can"};
    }
    const std::optional<int64_t> announced = announcedSampleCount();
    if (announced && *announced > LONGEST_SEQUENCE) {
        return tooLongProblem();
    }
    int64_t framesRead = 0;
    bool stopped = false;
    const std::optional<InputProblem> problem = readFrames(
        [&](std::span<const double> block) {
            stopped = !onBlock(block);
            return !stopped;
        },
        framesRead);
    // A stop asked for by onBlock is no problem, though the resampler counts it as one.
    if (stopped || problem) {
        return stopped ? std::nullopt : problem;
    }
    // An Ogg stream without its end-of-stream mark has no length that libsndfile can find.
    const bool endMarkMissing =
        (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG && frames == SF_COUNT_MAX;
    const int64_t declared = declaredFrames();
    const bool damaged = sf_error(sound) != SF_ERR_NO_ERROR;
    if (!damaged && !endMarkMissing && declared <= framesRead) {
        return std::nullopt;
    }
    if (framesRead == 0) {
        return damagedFile(kind);
    }
    shape.shortfall = SoundShortfall{framesRead, declared > framesRead ? declared - framesRead : -1,
                                     sampleRateHz};
    return std::nullopt;
}

// Reads to the end of the data rather than trusting the frame count: a file written to a pipe
// (FLAC, for one) cannot go back to fill in its length.
std::optional<InputProblem> SoundFileReader::readFrames(const SampleBlockHandler& onBlock,
                                                        int64_t& framesRead) {
    const bool resampling = sampleRateHz != SAMPLE_RATE_HZ;
    StreamingResampler resampler(sampleRateHz, SAMPLE_RATE_HZ);
    if (resampling && !resampler.open()) {
        return InputProblem{InputFault::ReadFailed, resampler.error()};
    }
    const size_t blockFrames = std::max<size_t>(1, BLOCK_SAMPLES / static_cast<size_t>(channels));
    std::vector<double> interleaved(blockFrames * static_cast<size_t>(channels));
    std::vector<double> mono(blockFrames);
    sf_count_t got = 0;
    while ((got = sf_readf_double(sound, interleaved.data(),
                                  static_cast<sf_count_t>(blockFrames))) > 0) {
        framesRead += got;
        if (resampledLength(framesRead, sampleRateHz, SAMPLE_RATE_HZ) > LONGEST_SEQUENCE) {
            return tooLongProblem();
        }
        const std::span<double> block(mono.data(), static_cast<size_t>(got));
        mixToMono(interleaved, channels, block);
        if (!(resampling ? resampler.feed(block, onBlock) : onBlock(block))) {
            return InputProblem{InputFault::ReadFailed, resampler.error()};
        }
    }
    if (resampling && !resampler.finish(onBlock)) {
        return InputProblem{InputFault::ReadFailed, resampler.error()};
    }
    return std::nullopt;
}

} // namespace yammle
