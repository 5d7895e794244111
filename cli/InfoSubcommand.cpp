// `yammle info`: length, levels and loudness of a sequence file.
#include "cli/InfoSubcommand.h"

#include "cli/Loudness.h"
#include "cli/ReportedFiles.h"
#include "core/SequenceLength.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>

namespace yammle {

namespace {

struct Levels {
    double peak = 0.0;
    double rms = 0.0;
    int64_t beyondUnitCount = 0; // samples with |x| > 1
};

Levels measureLevels(std::span<const double> samples) {
    Levels levels;
    double sumOfSquares = 0.0;
    for (const double sample : samples) {
        const double magnitude = std::fabs(sample);
        levels.peak = std::fmax(levels.peak, magnitude);
        sumOfSquares += sample * sample;
        levels.beyondUnitCount += magnitude > 1.0 ? 1 : 0;
    }
    if (!samples.empty()) {
        levels.rms = std::sqrt(sumOfSquares / static_cast<double>(samples.size()));
    }
    return levels;
}

// "0.501187 (-6.00 dBFS)", or "0 (silent)".
std::string levelText(double level) {
    std::array<char, 64> text{};
    if (level > 0.0) {
        std::snprintf(text.data(), text.size(), "%.6f (%.2f dBFS)", level,
                      20.0 * std::log10(level));
    } else {
        std::snprintf(text.data(), text.size(), "0 (silent)");
    }
    return text.data();
}

// "-16.02 LUFS", or "silent" where BS.1770 gating leaves nothing to measure.
std::string decibelText(double value, const char* unit) {
    std::array<char, 64> text{};
    if (std::isfinite(value)) {
        std::snprintf(text.data(), text.size(), "%.2f %s", value, unit);
    } else {
        std::snprintf(text.data(), text.size(), "silent");
    }
    return text.data();
}

// Integrated loudness, loudness range and true peak, measured at the sequence rate.
std::string loudnessText(std::span<const double> samples) {
    const std::optional<LoudnessMeasurement> loudness = measureLoudness(samples, SAMPLE_RATE_HZ);
    if (!loudness) {
        return "loudness: not measurable\n";
    }
    return "loudness: " + decibelText(loudness->integratedLufs, "LUFS") + '\n' +
           "loudness range: " + decibelText(loudness->rangeLu, "LU") + '\n' +
           "true peak: " + decibelText(loudness->truePeakDbtp, "dBTP") + '\n';
}

} // namespace

ExitCode runInfo(const InfoRequest& request, std::ostream& out, Console& console) {
    LoadedSequence sequence;
    if (!loadInputOrReport(request.inputPath, sequence, console)) {
        return ExitCode::Failure;
    }
    const std::span<const double> played(sequence.buffer.data(),
                                         static_cast<size_t>(sequence.totalSamples));
    const Levels levels = measureLevels(played);
    // Whole milliseconds as Open computes them, truncated toward zero.
    const auto durationMs = durationForSamples(sequence.totalSamples);
    out << "file: " << request.inputPath.string() << '\n'
        << "samples: " << sequence.totalSamples << '\n'
        << "duration: " << durationMs << " ms\n"
        << "peak: " << levelText(levels.peak) << '\n'
        << "rms: " << levelText(levels.rms) << '\n'
        << "beyond ±1: " << levels.beyondUnitCount << '\n'
        << loudnessText(played);
    return ExitCode::Success;
}

} // namespace yammle
