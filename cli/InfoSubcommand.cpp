// `yammle info`: length, levels and loudness of a sequence file or standard audio file.
#include "cli/InfoSubcommand.h"

#include "audio/Loudness.h"
#include "audio/SampleLevels.h"
#include "cli/ReportedFiles.h"
#include "core/SequenceLength.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

namespace yammle {

namespace {

// "0.501187 (-6.00 dBFS)", or "0 (silent)" when every sample is zero.
std::string levelText(double level, bool silentWhenZero) {
    std::array<char, 64> text{};
    if (level > 0.0) {
        std::snprintf(text.data(), text.size(), "%.6f (%.2f dBFS)", level,
                      20.0 * std::log10(level));
    } else {
        std::snprintf(text.data(), text.size(), silentWhenZero ? "0 (silent)" : "0");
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

// Integrated loudness, loudness range and true peak at the sequence rate.
std::string loudnessText(LoudnessMeter& meter, int64_t nonFinite) {
    if (nonFinite > 0) {
        return "loudness: not measurable (samples that are not finite)\n";
    }
    const std::optional<LoudnessMeasurement> loudness = meter.finish();
    if (!loudness) {
        return "loudness: not measurable\n";
    }
    return "loudness: " + decibelText(loudness->integratedLufs, "LUFS") + '\n' +
           "loudness range: " + decibelText(loudness->rangeLu, "LU") + '\n' +
           "true peak: " + decibelText(loudness->truePeakDbtp, "dBTP") + '\n';
}

} // namespace

ExitCode runInfo(const InfoRequest& request, std::ostream& out, Console& console) {
    // One pass over the input, so that a file of any size is measured in little memory.
    SampleLevels levels;
    LoudnessMeter meter(SAMPLE_RATE_HZ);
    InputShape shape;
    std::optional<InputProblem> problem = readInputBlocks(
        request.inputPath,
        [&](std::span<const double> block) {
            levels.add(block);
            (void)meter.add(block); // a failed meter is told as "not measurable"
            return true;
        },
        shape);
    if (!problem) {
        problem = contentProblem(levels, shape);
    }
    if (!problem && levels.count() > std::numeric_limits<int32_t>::max()) {
        problem = tooLongProblem();
    }
    if (problem) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    reportInputShape(request.inputPath, shape, console);
    const auto totalSamples = static_cast<int32_t>(levels.count());
    const int64_t nonFinite = levels.notANumberCount() + levels.infiniteCount();
    const bool silentWhenZero = nonFinite == 0;
    // Whole milliseconds as Open computes them, truncated toward zero.
    out << "file: " << request.inputPath.string() << '\n'
        << "samples: " << totalSamples << '\n'
        << "duration: " << durationForSamples(totalSamples) << " ms\n"
        << "peak: " << levelText(levels.peak(), silentWhenZero) << '\n'
        << "rms: " << levelText(levels.rms(), silentWhenZero) << '\n'
        << "beyond ±1: " << levels.beyondUnitCount() << '\n'
        << "not finite: " << nonFinite << " (NaN " << levels.notANumberCount() << ", infinite "
        << levels.infiniteCount() << ")\n"
        << loudnessText(meter, nonFinite);
    return ExitCode::Success;
}

} // namespace yammle
