// The events of a spoken line: character reveals, syllables, pauses and mouth cues.
#include "capi/LineEvents.h"

#include "capi/EffectBits.h"
#include "sequence/LineReveal.h"
#include "sequence/LineText.h"
#include "sequence/MouthCues.h"

namespace yammle::capi {

namespace {

// Builds the events of a spoken line from its units, its visible text and the reader's output
// rate. Tables made first turn positions in the visible text into UTF-16 and byte offsets, the
// bytes being counted from each code point's UTF-8 length. Character reveals, then syllables and
// pauses, then mouth cues are appended, and a final sort puts them in frame order.
size_t utf8Length(char32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

yammle_pause_kind pauseKind(LineUnit::Kind kind) {
    switch (kind) {
    case LineUnit::Kind::WordGap:
        return YAMMLE_PAUSE_WORD_GAP;
    case LineUnit::Kind::Pause:
        return YAMMLE_PAUSE_SHORT;
    case LineUnit::Kind::LongPause:
        return YAMMLE_PAUSE_LONG;
    case LineUnit::Kind::Syllable:
        break;
    }
    return YAMMLE_PAUSE_NONE;
}

} // namespace

yammle_event eventAt(yammle_event_kind kind, int64_t firstSample, int64_t length,
                     const SoundReader& sound) {
    yammle_event event{};
    event.kind = kind;
    event.frame = sound.outputFrame(firstSample);
    // Subtracts two converted positions instead of converting the length. At 22050 Hz, samples 0
    // to 3 and 3 to 6 become frames 0 to 2 and 2 to 3; a converted length of 3 would give 2 frames
    // each and overlap.
    event.length_frames = sound.outputFrame(firstSample + length) - event.frame;
    return event;
}

yammle_event segmentEvent(int64_t firstSample, int64_t length, const SegmentReport& report,
                          const SoundReader& sound) {
    yammle_event event = eventAt(YAMMLE_EVENT_SYLLABLE, firstSample, length, sound);
    event.note_hz = report.noteHz;
    event.preset_number = report.presetNumber;
    event.effects = effectBits(report.effects);
    return event;
}

std::vector<yammle_event> lineEvents(const std::vector<SpokenUnit>& spoken, const LineText& text,
                                     size_t byteOffset, int32_t totalSamples,
                                     const SoundReader& sound) {
    // Where each code point of the source starts in the caller's bytes, and where it ends.
    std::vector<size_t> byteAt(text.source.size() + 1, byteOffset);
    // A running sum: with byteOffset 3, a one-byte and a two-byte character give 3, 4, 6. The
    // extra last entry is the end of the final character.
    for (size_t k = 0; k < text.source.size(); ++k) {
        byteAt[k + 1] = byteAt[k] + utf8Length(text.source[k]);
    }
    const std::vector<size_t> utf16 = utf16Offsets(text.visible);
    const auto withText = [&](yammle_event event, size_t firstChar, size_t endChar) {
        event.char_begin = firstChar;
        event.char_end = endChar;
        event.utf16_begin = utf16[firstChar];
        event.utf16_end = utf16[endChar];
        event.byte_begin = byteAt[text.sourceIndex[firstChar]];
        // Ends after the last visible character, not at the start of the next one, so a tag
        // between the two is left out. An empty range ends where it begins.
        event.byte_end =
            endChar > firstChar ? byteAt[text.sourceIndex[endChar - 1] + 1] : event.byte_begin;
        return event;
    };

    std::vector<yammle_event> events;
    for (const RevealedCharacter& shown : revealCharacters(spoken, text.visible)) {
        events.push_back(withText(eventAt(YAMMLE_EVENT_CHARACTER, shown.sample, 0, sound),
                                  shown.firstChar, shown.endChar));
        events.back().length_frames = 0;
    }
    for (const SpokenUnit& unit : spoken) {
        yammle_event event = eventAt(YAMMLE_EVENT_PAUSE, unit.firstSample, unit.length, sound);
        if (unit.unit.kind == LineUnit::Kind::Syllable) {
            event = segmentEvent(unit.firstSample, unit.length, unit.report, sound);
        } else {
            event.pause = pauseKind(unit.unit.kind);
        }
        events.push_back(withText(event, unit.unit.firstChar, unit.unit.endChar));
    }
    // Mouth cues belong to no characters, so they skip withText and their text fields stay zero.
    for (const MouthCue& cue : mouthCues(spoken, totalSamples)) {
        yammle_event event =
            eventAt(YAMMLE_EVENT_MOUTH, cue.firstSample, cue.endSample - cue.firstSample, sound);
        event.mouth_shape = cue.shape;
        events.push_back(event);
    }
    // eventsOf finds the events before a stop by binary search, which needs this order.
    sortEvents(events);
    return events;
}

} // namespace yammle::capi
