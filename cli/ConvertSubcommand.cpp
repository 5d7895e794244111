// `yammle convert`: a sequence file or standard audio file to another kind of file.
#include "cli/ConvertSubcommand.h"

#include "cli/ReportedFiles.h"
#include "cli/SequenceOutput.h"

namespace yammle {

namespace {

// Reads the input once to learn whether it can be converted at all, so that nothing is written
// for a file that is not sound or holds non-finite samples.
std::optional<InputProblem> checkInput(const std::filesystem::path& path, InputShape& shape) {
    SampleLevels levels;
    const std::optional<InputProblem> problem = measureInput(path, levels, shape);
    return problem ? problem : nonFiniteProblem(levels);
}

// A sequence file at the sequence's own rate goes through in blocks, whatever its size.
ExitCode streamConversion(const ConvertRequest& request, Console& console) {
    SequenceOutputStream output(request.outputPath, request.outputKind, request.format);
    if (!output.open()) {
        reportCannotWrite(request.outputPath, output.error(), console);
        return ExitCode::Failure;
    }
    InputShape shape;
    bool written = true;
    const std::optional<InputProblem> problem = readInputBlocks(
        request.inputPath,
        [&](std::span<const double> block) {
            written = output.write(block);
            return written;
        },
        shape);
    written = written && !problem && output.finish(0.0);
    if (problem) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    if (!written) {
        reportCannotWrite(request.outputPath, output.error(), console);
        return ExitCode::Failure;
    }
    reportClipping(request.outputPath, output.clippedCount(), request.format.sampleRateHz, console);
    return ExitCode::Success;
}

} // namespace

ExitCode runConvert(const ConvertRequest& request, Console& console) {
    InputShape shape;
    if (const auto problem = checkInput(request.inputPath, shape)) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    reportInputShape(request.inputPath, shape, console);
    const bool resampling =
        request.outputKind != OutputKind::Sequence && request.format.sampleRateHz != SAMPLE_RATE_HZ;
    if (!shape.standardAudio && !resampling) {
        return streamConversion(request, console);
    }
    LoadedSequence sequence;
    InputShape loadedShape;
    if (const auto problem = loadSequenceInput(request.inputPath, sequence, loadedShape)) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    if (!writeOutputOrReport(request.outputPath, request.outputKind, request.format,
                             sequence.buffer, sequence.totalSamples, console)) {
        return ExitCode::Failure;
    }
    return ExitCode::Success;
}

} // namespace yammle
