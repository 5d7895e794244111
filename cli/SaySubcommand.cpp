// `yammle say`: babble that follows lines of text, with their timeline and mouth cues.
#include "cli/SaySubcommand.h"

#include "cli/InterruptCleanup.h"
#include "cli/LeftoverCleanup.h"
#include "cli/PlaySubcommand.h"
#include "cli/ReportedFiles.h"
#include "cli/RunOutputs.h"
#include "cli/SayLines.h"
#include "core/SequenceLength.h"
#include "file/LineTimeline.h"
#include "file/MouthCueFile.h"
#include "file/SequenceOutput.h"
#include "sequence/LineSeed.h"
#include "sequence/LineStream.h"
#include "sequence/MouthCues.h"
#include "sequence/SegmentScratch.h"
#include "sequence/SpokenLine.h"

namespace yammle {

namespace {

// The file of a line: named by its id, or numbered in a batch of count.
std::filesystem::path lineFileName(const std::filesystem::path& path, const TextLine& line,
                                   int32_t index, int32_t count) {
    return line.id.empty() ? batchFileName(path, index, count) : idFileName(path, line.id);
}

// Every file say writes for that many lines.
int32_t filesWritten(const SayRequest& request, int32_t count) {
    const int32_t perLine = (request.outputPath ? 1 : 0) + (request.mouthCuesPath ? 1 : 0);
    return count * perLine + (request.timingsPath ? 1 : 0);
}

// The outputs as named, batch numbering aside: every numbered file goes beside its name.
std::vector<std::filesystem::path> outputs(const SayRequest& request) {
    std::vector<std::filesystem::path> named;
    for (const auto& path : {request.outputPath, request.mouthCuesPath, request.timingsPath}) {
        if (path) {
            named.push_back(*path);
        }
    }
    return named;
}

// A pass over a drawn line's samples, rendered a few syllables at a time.
SoundPass passOverLine(DrawnLine& drawn, SegmentScratch& scratch) {
    return [&drawn, &scratch](const LoudnessBlockHandler& onBlock) {
        constexpr size_t BLOCK_SAMPLES = 8192;
        std::vector<double> block(BLOCK_SAMPLES);
        LineStream stream(drawn, scratch);
        while (const size_t count = stream.read(block)) {
            if (!onBlock(std::span<const double>(block).first(count))) {
                return false;
            }
        }
        return true;
    };
}

// A line up to about three minutes long is rendered whole, so that the passes of resampling
// and loudness read it from memory; a longer one goes to its file as it is rendered, so that
// its length takes no memory.
constexpr int32_t WHOLE_LINE_SAMPLES_MAX = 3 * 60 * SAMPLE_RATE_HZ;

// Speaks the lines into their files; with a batch, the regular files wait in it to be put into
// place.
ExitCode speakLines(const SayRequest& request, const std::vector<TextLine>& lines, Console& console,
                    OutputBatch* batch) {
    const auto count = static_cast<int32_t>(lines.size());
    const int32_t fileSampleRateHz =
        request.outputKind == OutputKind::Sequence ? SAMPLE_RATE_HZ : request.format.sampleRateHz;
    std::vector<nlohmann::ordered_json> timeline;
    RunNotices notices;
    SegmentScratch scratch;
    for (int32_t index = 1; index <= count; ++index) {
        const TextLine& line = lines[static_cast<size_t>(index - 1)];
        const uint32_t seed =
            request.generator.seed.value_or(lineSeed(line.bytes, line.settings, line.line));
        MersenneRandomSource random(seed);
        DrawnLine drawn = drawLine(line.checked.units, line.line, line.settings, random);
        const std::vector<SpokenUnit>& spoken = drawn.units;
        const int32_t totalSamples = drawn.totalSamples;
        if (line.checked.silent) {
            console.message("yammle: " + line.where +
                            " has nothing to speak; written as silence of " +
                            std::to_string(durationForSamples(totalSamples)) + " ms");
        }
        GeneratorSettings settings = line.settings;
        settings.durationMs = durationForSamples(totalSamples);
        std::optional<ProgramState> whole;
        if (request.play || totalSamples <= WHOLE_LINE_SAMPLES_MAX) {
            startFresh(whole.emplace(), line.settings);
            renderLineInto(*whole, drawn, scratch);
        }

        std::string fileName;
        if (request.outputPath) {
            const std::filesystem::path path =
                lineFileName(*request.outputPath, line, index, count);
            fileName = path.string();
            const SoundPass played = whole ? passOver(whole->sequenceBuffer, totalSamples)
                                           : passOverLine(drawn, scratch);
            if (!writeOutputOrReport(path, request.outputKind, request.format, played, 0.0, console,
                                     notices, batch)) {
                return ExitCode::Failure;
            }
        }
        if (request.mouthCuesPath) {
            const std::filesystem::path path =
                lineFileName(*request.mouthCuesPath, line, index, count);
            const std::string document =
                mouthCueDocument(path, mouthCues(spoken, totalSamples), fileName, totalSamples);
            if (!writeTextOrReport(path, document, console, batch)) {
                return ExitCode::Failure;
            }
        }
        if (request.timingsPath) {
            timeline.push_back(lineTimeline({index, line.id, fileName, fileSampleRateHz, seed,
                                             line.checked.codePoints, line.checked.source,
                                             &line.checked.sourceIndex, settings, line.line,
                                             totalSamples, &spoken}));
        }
        if (request.play && playState(*whole, "say --play", console) != ExitCode::Success) {
            return ExitCode::Failure;
        }
        console.progress(index, count);
    }
    console.endProgress();
    if (request.timingsPath &&
        !writeTextOrReport(*request.timingsPath, timelineDocument(timeline), console, batch)) {
        return ExitCode::Failure;
    }
    return ExitCode::Success;
}

} // namespace

ExitCode runSay(const SayRequest& request, Console& console) {
    ExitCode failure = ExitCode::Failure;
    const std::optional<std::vector<ScriptLine>> lines = readLines(request, console, failure);
    if (!lines) {
        return failure;
    }
    const std::optional<std::vector<TextLine>> checked =
        checkLines(*lines, request, console, failure);
    if (!checked) {
        return failure;
    }
    // The number of lines decides the names of the numbered files; a script's ids name them.
    const auto count = static_cast<int32_t>(checked->size());
    std::vector<std::string> ids;
    if (request.scriptPath) {
        for (const TextLine& line : *checked) {
            ids.push_back(line.id);
        }
    }
    if (const std::optional<std::string> clash = sayFileClash(request, count, ids)) {
        console.message("yammle: " + *clash);
        return ExitCode::BadInput;
    }
    // The files of several lines are a batch, flushed to disk once after the last one and then
    // renamed into place, as render's; a stop signal puts the finished ones into place. Lines
    // that are played each go into place before they are heard.
    OutputBatch batch;
    const bool batched = count > 1 && !request.play;
    if (const int32_t outputCount = filesWritten(request, count); outputCount > 0) {
        removeLeftoversOrReport(outputs(request), console);
        stopCleanlyOnSignals(outputCount);
    }
    const ExitCode spoken = speakLines(request, *checked, console, batched ? &batch : nullptr);
    // The files finished before a failure are kept.
    if (!putInPlaceOrReport(batch, console)) {
        return ExitCode::Failure;
    }
    return spoken;
}

} // namespace yammle
