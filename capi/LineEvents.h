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

// codePoints: the text spoken; byteOffset: where it starts in the caller's bytes (after a
// byte-order mark that was dropped). Frames are at the sound's output rate.
std::vector<yammle_event> lineEvents(const std::vector<SpokenUnit>& spoken,
                                     std::u32string_view codePoints, size_t byteOffset,
                                     int32_t totalSamples, const SoundReader& sound);

} // namespace yammle::capi
