// `yammle info`: length and levels of a sequence file or standard audio file.
#include "cli/InfoSubcommand.h"

#include "cli/ReportedFiles.h"
#include "cli/SampleLevels.h"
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

} // namespace

ExitCode runInfo(const InfoRequest& request, std::ostream& out, Console& console) {
    SampleLevels levels;
    InputShape shape;
    std::optional<InputProblem> problem = measureInput(request.inputPath, levels, shape);
    if (!problem && levels.count() > std::numeric_limits<int32_t>::max()) {
        problem = InputProblem{ExitCode::BadInput, "it holds more samples than a sequence can"};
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
        << levels.infiniteCount() << ")\n";
    return ExitCode::Success;
}

} // namespace yammle
