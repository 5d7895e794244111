// `yammle say`: babble that follows lines of text, with their timeline and mouth cues.
#include "cli/SaySubcommand.h"

#include "cli/InterruptCleanup.h"
#include "cli/LeftoverCleanup.h"
#include "cli/PlaySubcommand.h"
#include "cli/ReportedFiles.h"
#include "cli/RunOutputs.h"
#include "core/SequenceLength.h"
#include "file/LineTimeline.h"
#include "file/MouthCueFile.h"
#include "file/SequenceOutput.h"
#include "file/TextFile.h"
#include "sequence/LineCheck.h"
#include "sequence/LineSeed.h"
#include "sequence/LineStream.h"
#include "sequence/MouthCues.h"
#include "sequence/SegmentScratch.h"
#include "sequence/SpokenLine.h"

#include <algorithm>
#include <sstream>

namespace yammle {

namespace {

struct TextLine {
    std::string bytes;
    std::u32string codePoints;
    std::vector<LineUnit> units;
};

bool onlyWhitespace(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// A whole script fits many times over; a larger file is not a lines file.
constexpr size_t LINES_FILE_MAX_BYTES = 16 * 1024 * 1024;

// The text without the UTF-8 byte-order mark an editor may put before it, which is no letter.
std::string withoutByteOrderMark(std::string text) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.erase(0, BYTE_ORDER_MARK.size());
    }
    return text;
}

// The text's lines: the one given, or the non-empty lines of the file. Nothing when the file
// cannot be read (reported, exit 1).
std::optional<std::vector<std::string>> readLines(const SayRequest& request, Console& console) {
    if (request.text) {
        return std::vector<std::string>{withoutByteOrderMark(*request.text)};
    }
    std::string content;
    std::string error;
    if (!readTextFile(*request.linesPath, LINES_FILE_MAX_BYTES, content, error)) {
        console.message("yammle: cannot read " + request.linesPath->string() + ": " + error);
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream text(withoutByteOrderMark(std::move(content)));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!onlyWhitespace(line)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Decodes and cuts every line before anything is written; the first problem is reported.
std::optional<std::vector<TextLine>> checkLines(const std::vector<std::string>& lines,
                                                const SayRequest& request, Console& console) {
    const auto where = [&](size_t index) {
        return request.linesPath
                   ? request.linesPath->string() + " line " + std::to_string(index + 1)
                   : std::string("TEXT");
    };
    if (lines.empty() || (request.text && onlyWhitespace(lines.front()))) {
        console.message("yammle: say needs some text to speak" +
                        (request.linesPath ? " (" + request.linesPath->string() + " has none)"
                                           : std::string()));
        return std::nullopt;
    }
    std::vector<TextLine> checked;
    for (size_t i = 0; i < lines.size(); ++i) {
        CheckedLine line = checkLine(lines[i]);
        switch (line.problem) {
        case LineProblem::InvalidUtf8:
            console.message("yammle: " + where(i) + " is not valid UTF-8 (byte " +
                            std::to_string(line.invalidByteOffset) + ")");
            return std::nullopt;
        case LineProblem::TooLong:
            console.message(
                "yammle: " + where(i) + " has " + std::to_string(line.codePoints.size()) +
                " characters; a line may have at most " + std::to_string(LINE_LENGTH_MAX));
            return std::nullopt;
        case LineProblem::NothingToSay:
            console.message("yammle: " + where(i) + " has nothing to speak");
            return std::nullopt;
        case LineProblem::None:
            break;
        }
        checked.push_back({lines[i], std::move(line.codePoints), std::move(line.units)});
    }
    return checked;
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
        const uint32_t seed = request.generator.seed.value_or(
            lineSeed(line.bytes, request.generator.settings, request.line));
        MersenneRandomSource random(seed);
        DrawnLine drawn = drawLine(line.units, request.line, request.generator.settings, random);
        const std::vector<SpokenUnit>& spoken = drawn.units;
        const int32_t totalSamples = drawn.totalSamples;
        GeneratorSettings settings = request.generator.settings;
        settings.durationMs = durationForSamples(totalSamples);
        std::optional<ProgramState> whole;
        if (request.play || totalSamples <= WHOLE_LINE_SAMPLES_MAX) {
            startFresh(whole.emplace(), request.generator.settings);
            renderLineInto(*whole, drawn, scratch);
        }

        std::string fileName;
        if (request.outputPath) {
            const std::filesystem::path path = batchFileName(*request.outputPath, index, count);
            fileName = path.string();
            const SoundPass played = whole ? passOver(whole->sequenceBuffer, totalSamples)
                                           : passOverLine(drawn, scratch);
            if (!writeOutputOrReport(path, request.outputKind, request.format, played, 0.0, console,
                                     notices, batch)) {
                return ExitCode::Failure;
            }
        }
        if (request.mouthCuesPath) {
            const std::filesystem::path path = batchFileName(*request.mouthCuesPath, index, count);
            const std::string document =
                mouthCueDocument(path, mouthCues(spoken, totalSamples), fileName, totalSamples);
            if (!writeTextOrReport(path, document, console, batch)) {
                return ExitCode::Failure;
            }
        }
        if (request.timingsPath) {
            timeline.push_back(
                lineTimeline({index, fileName, fileSampleRateHz, seed, line.codePoints, settings,
                              request.line, totalSamples, &spoken}));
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
    const std::optional<std::vector<std::string>> lines = readLines(request, console);
    if (!lines) {
        return ExitCode::Failure;
    }
    const std::optional<std::vector<TextLine>> checked = checkLines(*lines, request, console);
    if (!checked) {
        return ExitCode::BadInput;
    }
    // The number of lines decides the names of the numbered files.
    const auto count = static_cast<int32_t>(checked->size());
    if (const std::optional<std::string> clash = sayFileClash(request, count)) {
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
