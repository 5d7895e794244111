// The C library's babble: a voice's seeded sequence, as `yammle render --seed` makes it.
#include "capi/ErrorState.h"
#include "capi/Handles.h"
#include "capi/LineEvents.h"
#include "capi/VersionedStruct.h"
#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "sequence/SegmentPlanner.h"

#include <memory>

using namespace yammle;
using namespace yammle::capi;

namespace {

// Plans the whole sequence in memory before opening a sound over it, so later reads do no
// planning. babble is allocated partway through: on a later failure it holds a half-built object,
// which the caller must discard.
yammle_status openBabble(const Voice& voice, const yammle_babble_options& options,
                         std::unique_ptr<yammle_babble>& babble) {
    const OutputChoice choice{options.sample_rate_hz, options.sample_format, options.gain_db};
    // Checked before the planning, so a bad choice is turned down without the cost of a render.
    if (const yammle_status status = checkOutputChoice(choice); status != YAMMLE_OK) {
        return status;
    }
    babble = std::make_unique<yammle_babble>();
    MersenneRandomSource random(options.seed);
    ProgramState state;
    startFresh(state, voice.settings);
    PlannerFeedback quiet;
    SegmentScratch scratch = SegmentScratch::withoutKeptTables();
    const std::vector<PlannedSegment> segments = planSequence(state, random, quiet, scratch);
    // The sequence without its trailing element, which is never played.
    babble->samples = std::move(state.sequenceBuffer);
    // totalSamples is read only after planning, because the planner may shorten the sequence.
    babble->samples.resize(static_cast<size_t>(state.appState.totalSamples));
    const auto sampleCount = static_cast<int64_t>(babble->samples.size());
    double clipFreeGain = 1.0;
    // The gain search reads through a source of its own, so the sound opens on one that nothing
    // has read from.
    BufferSource whole(babble->samples);
    if (const yammle_status status = findClipFreeGain(whole, sampleCount, choice, clipFreeGain);
        status != YAMMLE_OK) {
        return status;
    }
    // Built on the samples inside the heap object, whose address stays the same when ownership
    // passes to the caller.
    babble->source.emplace(babble->samples);
    if (const yammle_status status =
            babble->sound.open(*babble->source, sampleCount, choice, clipFreeGain);
        status != YAMMLE_OK) {
        return status;
    }
    for (const PlannedSegment& segment : segments) {
        babble->sound.events.push_back(
            segmentEvent(segment.firstSample, segment.playedLength, segment.report, babble->sound));
    }
    return YAMMLE_OK;
}

} // namespace

extern "C" {

// The values are positional and must follow the order of the struct's fields. A null pointer is
// ignored.
void yammle_babble_options_default(yammle_babble_options* options) {
    if (options != nullptr) {
        *options = {sizeof(yammle_babble_options), 0, YAMMLE_RATE_44100, YAMMLE_FORMAT_FLOAT32,
                    0.0};
    }
}

yammle_status yammle_babble_open(const yammle_voice* voice, const yammle_babble_options* options,
                                 yammle_babble** babble) {
    return guarded([&] {
        // If both pointers are null, the error names "babble".
        if (clearHandle(babble) == nullptr || voice == nullptr) {
            return nullArgument(babble == nullptr ? "babble" : "voice");
        }
        // Starts from the full defaults, so a field that takeOptions does not set keeps its
        // default.
        yammle_babble_options taken;
        yammle_babble_options_default(&taken);
        if (const yammle_status status = takeOptions(options, taken); status != YAMMLE_OK) {
            return status;
        }
        std::unique_ptr<yammle_babble> opened;
        const yammle_status status = openBabble(voice->voice, taken, opened);
        // Ownership leaves the unique_ptr only on success; otherwise it frees whatever openBabble
        // had built.
        if (status == YAMMLE_OK) {
            *babble = opened.release();
        }
        return status;
    });
}

int64_t yammle_babble_frames(const yammle_babble* babble) {
    return babble != nullptr ? babble->sound.frames() : 0;
}

// A null babble or buffer reads 0 frames.
size_t yammle_babble_read(yammle_babble* babble, void* buffer, size_t max_frames) {
    return babble != nullptr && buffer != nullptr ? babble->sound.read(buffer, max_frames) : 0;
}

// A null babble is passed on as a null sound, leaving count to eventsOf.
const yammle_event* yammle_babble_events(const yammle_babble* babble, size_t* count) {
    return eventsOf(babble != nullptr ? &babble->sound : nullptr, count);
}

// Frees the samples and events along with the handle; null does nothing.
void yammle_babble_free(yammle_babble* babble) {
    delete babble;
}

} // extern "C"
