// The C library's lines: a voice speaking a text, read in blocks, with its events.
#include "capi/ErrorState.h"
#include "capi/Handles.h"
#include "capi/LineEvents.h"
#include "capi/VersionedStruct.h"
#include "core/Constants.h"
#include "core/RandomSource.h"
#include "sequence/LineCheck.h"
#include "sequence/LineSeed.h"

#include <memory>

using namespace yammle;
using namespace yammle::capi;

namespace {

// Opens a spoken line for C callers and then serves its frames, seed, events and stop. Opening
// checks the options and the text, settles the seed, draws the whole line, measures a clip-free
// gain if the output is resampled, and then connects stream, source and sound reader before
// building the events. Later reads pull their samples through that chain. The handle owns
// everything the chain refers to.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Turns the text check's verdict into a status and a message. Only None leaves the switch and
// gives YAMMLE_OK; openLine calls this just for the other cases.
yammle_status refusedText(const CheckedLine& checked) {
    switch (checked.problem) {
    case LineProblem::InvalidUtf8:
        return fail(YAMMLE_ERROR_BAD_UTF8, "The text is not valid UTF-8 (byte " +
                                               std::to_string(checked.invalidByteOffset) + ").");
    case LineProblem::TooLong:
        return fail(YAMMLE_ERROR_TEXT_TOO_LONG, "The text has " +
                                                    std::to_string(checked.codePoints.size()) +
                                                    " characters; a line may have at most " +
                                                    std::to_string(LINE_LENGTH_MAX) + ".");
    case LineProblem::NothingToSay:
        return fail(YAMMLE_ERROR_NOTHING_TO_SAY,
                    "The text has nothing to speak: it is empty or only whitespace.");
    case LineProblem::BadTag:
        return fail(YAMMLE_ERROR_BAD_TAG, "In the text, " + checked.tagProblem + ".");
    case LineProblem::None:
        break;
    }
    return YAMMLE_OK;
}

yammle_status openLine(const Voice& voice, std::string_view text,
                       const yammle_line_options& options, std::unique_ptr<yammle_line>& line) {
    // The options are checked ahead of the text, so a refused choice costs no drawing and leaves
    // line empty.
    const OutputChoice choice{options.sample_rate_hz, options.sample_format, options.gain_db};
    if (const yammle_status status = checkOutputChoice(choice); status != YAMMLE_OK) {
        return status;
    }
    // A byte-order mark an editor puts before a text is no letter.
    const size_t byteOffset = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    // The text loses the mark before it is checked and seeded, while byteOffset (3 with a mark, 0
    // without) is kept so that the events' byte positions still count from the caller's first
    // byte.
    text.remove_prefix(byteOffset);
    if (options.markup != YAMMLE_MARKUP_TAGS && options.markup != YAMMLE_MARKUP_NONE) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE, "options->markup is " +
                                                   std::to_string(options.markup) +
                                                   "; it must be a yammle_markup.");
    }
    if (options.blips != 0 && options.blips != 1) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE,
                    "options->blips is " + std::to_string(options.blips) + "; it must be 0 or 1.");
    }
    // A copy, so that a blip rate set for this line leaves the voice unchanged for other lines.
    LineSettings reading = voice.line;
    if (options.blips != 0) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // With blips off the rate is neither checked nor used.
        if (!(options.blips_per_second >= BLIP_RATE_LOW &&
              options.blips_per_second <= BLIP_RATE_HIGH)) {
            return fail(YAMMLE_ERROR_OUT_OF_RANGE, "options->blips_per_second is " +
                                                       std::to_string(options.blips_per_second) +
                                                       "; it must be 5 to 50.");
        }
        reading.blipsPerSecond = options.blips_per_second;
    }
    const CheckedLine checked =
        checkLine(text, options.markup == YAMMLE_MARKUP_NONE ? MarkupMode::None : MarkupMode::Tags,
                  options.blips != 0 ? LineCut::Blips : LineCut::Syllables);
    if (checked.problem != LineProblem::None) {
        return refusedText(checked);
    }
    // If a step fails from here on, the half-built line stays in the unique_ptr and
    // yammle_line_open destroys it instead of handing it out.
    line = std::make_unique<yammle_line>();
    // A seed that was not given is derived from the text without its mark, the voice's settings
    // and the line settings, blip rate included. It is kept so that yammle_line_seed can report it
    // either way.
    line->seed = options.use_seed != 0 ? options.seed : lineSeed(text, voice.settings, reading);
    MersenneRandomSource random(line->seed);
    line->drawn = drawLine(checked.units, reading, voice.settings, random);
    double clipFreeGain = 1.0;
    // At the synthesis rate nothing is resampled, so the gain stays 1 and the extra pass is
    // skipped. The measuring stream uses the same scratch as the real one, and its scope ends
    // before the real one is made.
    if (choice.sampleRateHz != SAMPLE_RATE_HZ) {
        // The line is heard once in full to find its resampled peak.
        LineStream whole(line->drawn, line->scratch);
        LineSource wholeSource(whole);
        if (const yammle_status status =
                findClipFreeGain(wholeSource, line->drawn.totalSamples, choice, clipFreeGain);
            status != YAMMLE_OK) {
            return status;
        }
    }
    // Both are built inside the handle because they refer to its other members. The handle lives
    // on the heap, so those addresses stay the same when ownership passes to the caller.
    line->stream.emplace(line->drawn, line->scratch);
    line->source.emplace(*line->stream);
    if (const yammle_status status =
            line->sound.open(*line->source, line->drawn.totalSamples, choice, clipFreeGain);
        status != YAMMLE_OK) {
        return status;
    }
    // The reader must be open by now, since the events' frames are computed with the output rate
    // that open stores.
    line->sound.events =
        lineEvents(line->drawn.units, {checked.codePoints, checked.source, checked.sourceIndex},
                   byteOffset, line->drawn.totalSamples, line->sound);
    return YAMMLE_OK;
}

} // namespace

extern "C" {

void yammle_line_options_default(yammle_line_options* options) {
    if (options != nullptr) {
        *options = {sizeof(yammle_line_options),
                    0,
                    0,
                    YAMMLE_RATE_44100,
                    YAMMLE_FORMAT_FLOAT32,
                    0.0,
                    YAMMLE_MARKUP_TAGS,
                    0,
                    BLIP_RATE_DEFAULT};
    }
}

yammle_status yammle_line_open(const yammle_voice* voice, const char* text, size_t length,
                               const yammle_line_options* options, yammle_line** line) {
    return guarded([&] {
        // clearHandle comes first so that *line is already NULL when any later check fails. A null
        // text is accepted only with length 0.
        if (clearHandle(line) == nullptr || voice == nullptr || (text == nullptr && length > 0)) {
            return nullArgument(line == nullptr ? "line" : voice == nullptr ? "voice" : "text");
        }
        yammle_line_options taken;
        yammle_line_options_default(&taken);
        if (const yammle_status status = takeOptions(options, taken); status != YAMMLE_OK) {
            return status;
        }
        std::unique_ptr<yammle_line> opened;
        const yammle_status status = openLine(
            voice->voice, std::string_view(text == nullptr ? "" : text, length), taken, opened);
        // Only a fully opened line is released to the caller, who ends it with yammle_line_free.
        if (status == YAMMLE_OK) {
            *line = opened.release();
        }
        return status;
    });
}

int64_t yammle_line_frames(const yammle_line* line) {
    return line != nullptr ? line->sound.frames() : 0;
}

uint32_t yammle_line_seed(const yammle_line* line) {
    return line != nullptr ? line->seed : 0;
}

size_t yammle_line_read(yammle_line* line, void* buffer, size_t max_frames) {
    return line != nullptr && buffer != nullptr ? line->sound.read(buffer, max_frames) : 0;
}

const yammle_event* yammle_line_events(const yammle_line* line, size_t* count) {
    return eventsOf(line != nullptr ? &line->sound : nullptr, count);
}

int64_t yammle_line_stop(yammle_line* line) {
    return line != nullptr ? line->sound.stop() : 0;
}

// NULL is accepted, as deleting it does nothing. Members are destroyed in reverse order, so the
// reader, source and stream go before the drawn line and scratch.
void yammle_line_free(yammle_line* line) {
    delete line;
}

} // extern "C"
