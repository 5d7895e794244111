// Whether an output kind can take the sample format, rate and loudness the options ask for.
#include "cli/FormatConflict.h"

namespace yammle {

// Checks rate, loudness and then sample format, and returns at the first conflict, so options that
// clash in several ways yield one message at a time. The empty string at the end is reached only
// when no check objects.
std::string formatConflict(OutputKind kind, const AudioFormat& format) {
    if (kind == OutputKind::Sequence && format.sampleRateHz != SAMPLE_RATE_HZ) {
        return "--rate must be 44100 for .yt output (sequence files are always 44100 Hz)";
    }
    if (kind == OutputKind::Sequence && format.loudnessLufs) {
        return "--loudness applies to .wav, .flac and .ogg output, not to .yt (sequence files "
               "keep the program's own levels)";
    }
    // Asks whether a format was given, not which one: even --format float is refused for .yt,
    // though its samples are floats.
    if ((kind == OutputKind::Sequence || kind == OutputKind::Ogg) && format.sampleFormatGiven) {
        return std::string("--format is not possible for ") +
               (kind == OutputKind::Ogg ? ".ogg output (Ogg Vorbis has no sample format)"
                                        : ".yt output (sequence files are always 64-bit float)");
    }
    if (kind == OutputKind::Flac && format.sampleFormat == SampleFormat::Float) {
        return "--format float is not possible for .flac output (use pcm16 or pcm24)";
    }
    return "";
}

} // namespace yammle
