// The events of a spoken line: character reveals, syllables, pauses and mouth cues.
#pragma once

#include "capi/SoundReader.h"
#include "sequence/SpokenLine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace yammle::capi {

// An event from firstSample for length samples at 44100 Hz, its frames at the output rate so
// that neighbouring events still meet.
yammle_event eventAt(yammle_event_kind kind, int64_t firstSample, int64_t length,
                     const SoundReader& sound);

// A voice segment's event: a syllable of a line or a segment of babble, with what it sang.
yammle_event segmentEvent(int64_t firstSample, int64_t length, const SegmentReport& report,
                          const SoundReader& sound);

// The text of a line: what it shows, and where that lies in what the caller passed.
struct LineText {
    std::u32string_view visible;            // without its tags
    std::u32string_view source;             // as passed, a byte-order mark dropped
    const std::vector<size_t>& sourceIndex; // where each visible code point lies in source
};

// byteOffset: where source starts in the caller's bytes (after a byte-order mark that was
// dropped). Frames are at the sound's output rate.
std::vector<yammle_event> lineEvents(const std::vector<SpokenUnit>& spoken, const LineText& text,
                                     size_t byteOffset, int32_t totalSamples,
                                     const SoundReader& sound);

} // namespace yammle::capi
