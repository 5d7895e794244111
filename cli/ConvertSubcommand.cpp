// `yammle convert`: a sequence file or standard audio file to another kind of file.
#include "cli/ConvertSubcommand.h"

#include "audio/ClipFreeGain.h"
#include "audio/Loudness.h"
#include "audio/Resampler.h"
#include "cli/ReportedFiles.h"
#include "file/SequenceOutput.h"

#include <vector>

namespace yammle {

namespace {

// Reads the input once to learn whether it can be converted at all, so that nothing is written
// for a file that is not sound or holds non-finite samples.
std::optional<InputProblem> checkInput(const std::filesystem::path& path, InputShape& shape) {
    SampleLevels levels;
    const std::optional<InputProblem> problem = measureInput(path, levels, shape);
    return problem ? problem : nonFiniteProblem(levels);
}

// Why a pass over the input stopped: the input could not be read, or resampling or the
// receiver of the samples failed.
struct PassFailure {
    std::optional<InputProblem> inputProblem;
    std::string resamplerError;
};

// Hands the input's samples to onBlock as the output holds them: read in blocks and brought to
// the output's rate on the way, so that a file of any size needs little memory.
bool passOverInput(const ConvertRequest& request, const SampleBlockHandler& onBlock,
                   PassFailure& failure) {
    const bool resampling =
        request.outputKind != OutputKind::Sequence && request.format.sampleRateHz != SAMPLE_RATE_HZ;
    StreamingResampler resampler(SAMPLE_RATE_HZ, request.format.sampleRateHz);
    bool handed = true;
    if (resampling && !resampler.open()) {
        failure.resamplerError = resampler.error();
        return false;
    }
    InputShape shape;
    failure.inputProblem = readInputBlocks(
        request.inputPath,
        [&](std::span<const double> block) {
            handed = resampling ? resampler.feed(block, onBlock) : onBlock(block);
            return handed;
        },
        shape);
    if (failure.inputProblem) {
        return false;
    }
    if (!handed || (resampling && !resampler.finish(onBlock))) {
        failure.resamplerError = resampler.error();
        return false;
    }
    return true;
}

ExitCode reportPassFailure(const ConvertRequest& request, const PassFailure& failure,
                           const std::string& outputError, Console& console) {
    if (failure.inputProblem) {
        return reportInputProblem(request.inputPath, *failure.inputProblem, console);
    }
    reportCannotWrite(request.outputPath,
                      outputError.empty() ? failure.resamplerError : outputError, console);
    return ExitCode::Failure;
}

} // namespace

ExitCode runConvert(const ConvertRequest& request, Console& console) {
    InputShape shape;
    if (const auto problem = checkInput(request.inputPath, shape)) {
        return reportInputProblem(request.inputPath, *problem, console);
    }
    reportInputShape(request.inputPath, shape, console);
    PassFailure failure;
    const SoundPass input = [&](const LoudnessBlockHandler& onBlock) {
        return passOverInput(request, onBlock, failure);
    };
    // A loudness target, or resampling that could clip, needs the whole sound measured, in a
    // pass of its own, before the first sample is written.
    LoudnessGain loudness;
    double clipFreeGain = 1.0;
    const bool resampling =
        request.outputKind != OutputKind::Sequence && request.format.sampleRateHz != SAMPLE_RATE_HZ;
    if (request.format.loudnessLufs) {
        const std::optional<LoudnessGain> found =
            findLoudnessGain(input, request.format.sampleRateHz, *request.format.loudnessLufs);
        if (!found) {
            return reportPassFailure(request, failure, "", console);
        }
        loudness = *found;
    } else if (resampling) {
        const std::optional<double> gain = findClipFreeGain(input);
        if (!gain) {
            return reportPassFailure(request, failure, "", console);
        }
        clipFreeGain = *gain;
    }
    SequenceOutputStream output(request.outputPath, request.outputKind, request.format);
    if (!output.open()) {
        reportCannotWrite(request.outputPath, output.error(), console);
        return ExitCode::Failure;
    }
    const double gain = request.format.loudnessLufs ? loudness.factor() : clipFreeGain;
    std::vector<double> scaled;
    const SampleBlockHandler write = [&](std::span<const double> block) {
        return output.write(gain != 1.0 ? scaledBlock(block, gain, scaled) : block);
    };
    if (!passOverInput(request, write, failure) || !output.finish(0.0)) {
        return reportPassFailure(request, failure, output.error(), console);
    }
    reportClipping(request.outputPath, output.clippedCount(), request.format.sampleRateHz, console);
    RunNotices notices;
    reportLoudness(request.outputPath, request.format, loudness, console, notices);
    reportClipFreeGain(request.outputPath, request.format.sampleRateHz, clipFreeGain, console,
                       notices);
    return ExitCode::Success;
}

} // namespace yammle
