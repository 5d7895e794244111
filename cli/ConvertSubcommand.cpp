// `yammle convert`: a sequence file or standard audio file to another kind of file.
#include "cli/ConvertSubcommand.h"

#include "cli/ReportedFiles.h"
#include "cli/Resampler.h"
#include "cli/SequenceOutput.h"

namespace yammle {

namespace {

// Reads the input once to learn whether it can be converted at all, so that nothing is written
// for a file that is not sound or holds non-finite samples, and how many samples it holds.
std::optional<InputProblem> checkInput(const std::filesystem::path& path, InputShape& shape,
                                       int64_t& sampleCount) {
    SampleLevels levels;
    const std::optional<InputProblem> problem = measureInput(path, levels, shape);
    sampleCount = levels.count();
    return problem ? problem : nonFiniteProblem(levels);
}

// A sequence file goes through in blocks, resampled on the way when asked, whatever its size.
ExitCode streamConversion(const ConvertRequest& request, int64_t sampleCount, Console& console) {
    SequenceOutputStream output(request.outputPath, request.outputKind, request.format);
    const bool resampling =
        request.outputKind != OutputKind::Sequence && request.format.sampleRateHz != SAMPLE_RATE_HZ;
    StreamingResampler resampler(SAMPLE_RATE_HZ, request.format.sampleRateHz, sampleCount);
    if (!output.open() || (resampling && !resampler.open())) {
        reportCannotWrite(request.outputPath,
                          output.error().empty() ? resampler.error() : output.error(), console);
        return ExitCode::Failure;
    }
    const ResampledBlockHandler write = [&output](std::span<const double> block) {
        return output.write(block);
    };
    InputShape shape;
    bool written = true;
    const std::optional<InputProblem> problem = readInputBlocks(
        request.inputPath,
        [&](std::span<const double> block) {
            written = resampling ? resampler.feed(block, write) : write(block);
            return written;
        },
        shape);
    written = written && !problem && (!resampling || resampler.finish(write)) && output.finish(0.0);
    if (problem) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    if (!written) {
        reportCannotWrite(request.outputPath,
                          output.error().empty() ? resampler.error() : output.error(), console);
        return ExitCode::Failure;
    }
    reportClipping(request.outputPath, output.clippedCount(), request.format.sampleRateHz, console);
    return ExitCode::Success;
}

} // namespace

ExitCode runConvert(const ConvertRequest& request, Console& console) {
    InputShape shape;
    int64_t sampleCount = 0;
    if (const auto problem = checkInput(request.inputPath, shape, sampleCount)) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    reportInputShape(request.inputPath, shape, console);
    // A loudness target needs the whole sound measured before the first sample is written.
    if (!shape.standardAudio && !request.format.loudnessLufs) {
        return streamConversion(request, sampleCount, console);
    }
    // Standard audio is read whole (mixed to mono and brought to 44100 Hz on the way), and so is
    // a sequence file that is to reach a loudness target.
    LoadedSequence sequence;
    RunNotices notices;
    InputShape loadedShape;
    if (const auto problem = loadSequenceInput(request.inputPath, sequence, loadedShape)) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    if (!writeOutputOrReport(request.outputPath, request.outputKind, request.format,
                             sequence.buffer, sequence.totalSamples, console, notices)) {
        return ExitCode::Failure;
    }
    return ExitCode::Success;
}

} // namespace yammle
