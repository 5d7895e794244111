// Reading inputs and writing outputs with the user told on stderr what went wrong.
#include "cli/ReportedFiles.h"

#include "cli/SequenceOutput.h"

#include <array>
#include <cstdio>

namespace yammle {

bool loadInputOrReport(const std::filesystem::path& path, LoadedSequence& sequence,
                       Console& console) {
    std::string error;
    if (!loadSequenceInput(path, sequence, error)) {
        console.message("yammle: cannot read " + path.string() + ": " + error);
        return false;
    }
    return true;
}

bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                         const AudioFormat& format, const SequenceBuffer& buffer,
                         int32_t totalSamples, Console& console, RunNotices& notices) {
    const SequenceWriteResult written =
        writeSequenceOutput(path, kind, format, buffer, totalSamples);
    if (!written.written) {
        reportCannotWrite(path, written.error, console);
        return false;
    }
    reportClipped(path, format, written.clippedCount, console);
    reportPeakLimit(path, format, written.loudness, console, notices);
    return true;
}

void reportClipped(const std::filesystem::path& path, const AudioFormat& format,
                   int64_t clippedCount, Console& console) {
    if (clippedCount > 0) {
        // Band-limited resampling overshoots a little where a sequence touches ±1.
        const std::string cause =
            format.sampleRateHz != SAMPLE_RATE_HZ
                ? " after resampling to " + std::to_string(format.sampleRateHz) + " Hz"
                : "";
        console.message("yammle: warning: " + std::to_string(clippedCount) + " samples beyond ±1" +
                        cause + " were clipped in " + path.string());
    }
}

void reportPeakLimit(const std::filesystem::path& path, const AudioFormat& format,
                     const LoudnessGain& loudness, Console& console, RunNotices& notices) {
    if (!loudness.peakLimited || notices.peakLimitTold || !format.loudnessLufs) {
        return;
    }
    notices.peakLimitTold = true;
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(),
                  "at %.1f LUFS the true peak would exceed %.0f dBTP: the gain was lowered, so ",
                  *format.loudnessLufs, TRUE_PEAK_CEILING_DBTP);
    std::array<char, 32> reached{};
    std::snprintf(reached.data(), reached.size(), "%.1f LUFS", loudness.reachedLufs);
    console.message("yammle: note: " + std::string(text.data()) + path.string() + " reaches " +
                    reached.data() + " (said once per run; other files may be quieter too)");
}

void reportCannotWrite(const std::filesystem::path& path, const std::string& reason,
                       Console& console) {
    console.message("yammle: cannot write " + path.string() + ": " + reason);
}

} // namespace yammle
