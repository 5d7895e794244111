// Reading inputs and writing outputs with the user told on stderr what went wrong.
#include "cli/ReportedFiles.h"

#include "file/SequenceOutput.h"
#include "file/TextFile.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace yammle {

namespace {

// Casting frames to double keeps the fraction, which an integer division would drop: 66150 frames
// at 44100 Hz give "1.50 s".
std::string secondsText(int64_t frames, int32_t sampleRateHz) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f s", static_cast<double>(frames) / sampleRateHz);
    return text.data();
}

void reportShortfall(const std::filesystem::path& path, const SoundShortfall& shortfall,
                     Console& console) {
    // A negative framesMissing means the count is unknown, so no number is printed for it. With
    // 22050 frames missing at 44100 Hz the text reads "the last 22050 frames (0.50 s) that its
    // header declares are missing".
    const std::string missing =
        shortfall.framesMissing >= 0
            ? "the last " + std::to_string(shortfall.framesMissing) + " frames (" +
                  secondsText(shortfall.framesMissing, shortfall.sampleRateHz) +
                  ") that its header declares are missing"
            : "how much is missing the file does not say";
    console.message("yammle: warning: " + path.string() + " is cut short or damaged after " +
                    secondsText(shortfall.framesRead, shortfall.sampleRateHz) + ": " + missing +
                    "; it is read as far as it goes");
}

// Needs format.loudnessLufs to be set, since it is dereferenced below; reportLoudness returns
// early without a target before it calls this.
void reportPeakLimit(const std::filesystem::path& path, const AudioFormat& format,
                     const LoudnessGain& loudness, Console& console, RunNotices& notices) {
    if (!loudness.peakLimited || notices.peakLimitTold) {
        return;
    }
    // Set only once a note is certain to be printed, so files that stay under the ceiling do not
    // use up the run's single note.
    notices.peakLimitTold = true;
    // Only the fixed wording and its numbers go through the buffer, because snprintf cuts off what
    // does not fit; the path, whose length has no such bound, is joined as a string below.
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(),
                  "at %.1f LUFS the true peak would exceed %.0f dBTP: the gain was lowered, so ",
                  *format.loudnessLufs, TRUE_PEAK_CEILING_DBTP);
    std::array<char, 32> reached{};
    std::snprintf(reached.data(), reached.size(), "%.1f LUFS", loudness.reachedLufs);
    console.message("yammle: note: " + std::string(text.data()) + path.string() + " reaches " +
                    reached.data() + " (said once per run; other files may be quieter too)");
}

} // namespace

ExitCode reportInputProblem(const std::filesystem::path& path, const InputProblem& problem,
                            Console& console) {
    console.message("yammle: cannot read " + path.string() + ": " + problem.reason);
    // The exit code separates an input whose content cannot be used (BadInput) from every other
    // fault (Failure).
    return problem.fault == InputFault::Unusable ? ExitCode::BadInput : ExitCode::Failure;
}

void reportInputShape(const std::filesystem::path& path, const InputShape& shape,
                      Console& console) {
    // The two remarks are independent and neither stops the run. For the first, a file of 8003
    // bytes holds 1000 whole samples and 3 bytes over.
    if (shape.incompleteBytes > 0) {
        console.message("yammle: note: " + path.string() + " ends in " +
                        std::to_string(shape.incompleteBytes) +
                        " bytes that make no whole sample (the size is not a multiple of 8); "
                        "they are left out");
    }
    if (shape.shortfall) {
        reportShortfall(path, *shape.shortfall, console);
    }
}

ExitCode loadInputOrReport(const std::filesystem::path& path, LoadedSequence& sequence,
                           Console& console) {
    InputShape shape;
    // An engaged optional is a failure and ends here; shape is reported only after a successful
    // load, so a file that cannot be read gets one message and no remarks about its shape.
    if (const auto problem = loadSequenceInput(path, sequence, shape)) {
        return reportInputProblem(path, *problem, console);
    }
    reportInputShape(path, shape, console);
    return ExitCode::Success;
}

bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                         const AudioFormat& format, const SoundPass& played, double trailingElement,
                         Console& console, RunNotices& notices, OutputBatch* batch) {
    // Both overloads end here. The remarks below depend on what the writer found, so they can only
    // follow the write, and none of them changes the result: a file with clipped samples still
    // counts as written.
    const SequenceWriteResult written =
        writeSequenceOutput(path, kind, format, played, trailingElement, batch);
    if (!written.written) {
        reportCannotWrite(path, written.error, console);
        return false;
    }
    reportClipping(path, written.clippedCount, format.sampleRateHz, console);
    reportLoudness(path, format, written.loudness, console, notices);
    reportClipFreeGain(path, format.sampleRateHz, written.clipFreeGain, console, notices);
    return true;
}

bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                         const AudioFormat& format, const SequenceBuffer& buffer,
                         int32_t totalSamples, Console& console, RunNotices& notices,
                         OutputBatch* batch) {
    // The element right after the played samples goes along as the trailing element: for
    // totalSamples 1000 that is buffer[1000]. The index is not checked, so the buffer must hold
    // more than totalSamples elements.
    return writeOutputOrReport(path, kind, format, passOver(buffer, totalSamples),
                               buffer[static_cast<size_t>(totalSamples)], console, notices, batch);
}

bool putInPlaceOrReport(OutputBatch& batch, Console& console) {
    // runRender calls this after a failed render too, and also when no file was given to the
    // batch, so an empty batch has to count as success. On failure the batch itself names the file
    // concerned.
    if (!batch.putInPlace()) {
        reportCannotWrite(batch.failedName(), batch.error(), console);
        return false;
    }
    return true;
}

void reportLoudness(const std::filesystem::path& path, const AudioFormat& format,
                    const LoudnessGain& loudness, Console& console, RunNotices& notices) {
    if (!format.loudnessLufs) {
        return;
    }
    // Tested before the peak limit, as a file that was not measured was not brought to any target.
    // Unlike the peak note this one is not held back by notices: it appears for each such file.
    if (!loudness.measured) {
        std::array<char, 160> text{};
        // The text starts with a space because it is joined directly to the path.
        std::snprintf(text.data(), text.size(),
                      " holds nothing to measure (silence, or a true peak under %.0f dBTP): it "
                      "was left as it is, not brought to %.1f LUFS",
                      QUIETEST_MEASURED_DBTP, *format.loudnessLufs);
        console.message("yammle: note: " + path.string() + text.data());
        return;
    }
    reportPeakLimit(path, format, loudness, console, notices);
}

void reportClipFreeGain(const std::filesystem::path& path, int32_t sampleRateHz, double gain,
                        Console& console, RunNotices& notices) {
    // The exact comparison is intended: 1.0 stands for a gain left alone, and a file with that
    // gain must not use up the once-per-run note.
    if (gain == 1.0 || notices.clipFreeGainTold) {
        return;
    }
    notices.clipFreeGainTold = true;
    std::array<char, 32> lowered{};
    // The minus sign turns a gain below 1 into a positive number of decibels: 0.5 gives 6.02 dB.
    std::snprintf(lowered.data(), lowered.size(), "%.2f dB", -20.0 * std::log10(gain));
    console.message("yammle: note: resampled to " + std::to_string(sampleRateHz) + " Hz, " +
                    path.string() + " would have clipped: its gain was lowered by " +
                    lowered.data() + " (said once per run; other files may be lowered too)");
}

void reportClipping(const std::filesystem::path& path, int64_t clippedCount, int32_t sampleRateHz,
                    Console& console) {
    // Takes no RunNotices, so the warning comes for each file with clipped samples, with that
    // file's own count.
    if (clippedCount == 0) {
        return;
    }
    // Band-limited resampling overshoots a little where a sequence touches ±1.
    const std::string cause = sampleRateHz != SAMPLE_RATE_HZ
                                  ? " after resampling to " + std::to_string(sampleRateHz) + " Hz"
                                  : "";
    console.message("yammle: warning: " + std::to_string(clippedCount) + " samples beyond ±1" +
                    cause + " were clipped in " + path.string());
}

bool writeTextOrReport(const std::filesystem::path& path, const std::string& text, Console& console,
                       OutputBatch* batch) {
    std::string error;
    if (!writeTextFile(path, text, error, batch)) {
        reportCannotWrite(path, error, console);
        return false;
    }
    return true;
}

// Returns nothing, so the choice of exit code stays with the caller, as in the render command's
// cannotWrite.
void reportCannotWrite(const std::filesystem::path& path, const std::string& reason,
                       Console& console) {
    console.message("yammle: cannot write " + path.string() + ": " + reason);
}

} // namespace yammle
