// Where a recording of the output meets the samples a playback handed out, sample by sample.
#include "support/RecordingMatch.h"

#include <algorithm>
#include <sstream>

namespace yammle {

namespace {

// Samples compared to place the recording's first sound in the handed-out samples.
constexpr size_t PROBE_LENGTH = 256;

// Compares fewer than PROBE_LENGTH samples near either end: with 100 handed-out samples left, at
// most 100. at must not exceed handedOut.size(), or the unsigned subtraction wraps.
bool matchesAt(std::span<const float> recorded, std::span<const float> handedOut, size_t at) {
    const size_t length = std::min({PROBE_LENGTH, recorded.size(), handedOut.size() - at});
    return std::equal(recorded.begin(), recorded.begin() + static_cast<std::ptrdiff_t>(length),
                      handedOut.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

// Works in three passes: place the first sound, step back over shared silence, then count forward.
// Recording 0 0 0 .2 .3 0 against handed-out 0 .1 .2 .3 gives firstRecorded 3, firstPlayed 2 and
// samplesInOrder 2, with lastIncluded and silenceAfter true. fromIndex must not exceed
// recording.size().
RecordingMatch matchRecording(std::span<const float> recording, std::span<const float> handedOut,
                              size_t fromIndex) {
    RecordingMatch match;
    const auto isSound = [](float sample) { return sample != 0.0F; };
    const auto firstSound = std::find_if(recording.begin() + static_cast<std::ptrdiff_t>(fromIndex),
                                         recording.end(), isSound);
    if (firstSound == recording.end()) {
        return match;
    }
    size_t recorded = static_cast<size_t>(firstSound - recording.begin());
    size_t played = 0;
    while (played < handedOut.size() &&
           !matchesAt(recording.subspan(recorded), handedOut, played)) {
        ++played;
    }
    if (played == handedOut.size()) {
        return match;
    }
    // Silent samples before the first sound match too, as far as both go back.
    while (recorded > fromIndex && played > 0 && recording[recorded - 1] == handedOut[played - 1]) {
        // Both indices move together to stay on the same sample. Recording 0 0 .5 against 0 .5
        // first meets at 2 and 1, then steps back to 1 and 0, so no sample counts as lost.
        --recorded;
        --played;
    }
    match.found = true;
    match.firstRecorded = recorded;
    match.firstPlayed = played;
    // Counts again from the stepped-back start, past the probe's length, and stops at the first
    // difference.
    while (recorded + match.samplesInOrder < recording.size() &&
           played + match.samplesInOrder < handedOut.size() &&
           recording[recorded + match.samplesInOrder] == handedOut[played + match.samplesInOrder]) {
        ++match.samplesInOrder;
    }
    match.lastIncluded = played + match.samplesInOrder == handedOut.size();
    // recordedEnd() needs firstRecorded and samplesInOrder, so this comes last. A recording that
    // ends with the run counts as silent after it.
    match.silenceAfter =
        std::none_of(recording.begin() + static_cast<std::ptrdiff_t>(match.recordedEnd()),
                     recording.end(), isSound);
    return match;
}

std::string RecordingMatch::describe(size_t handedOut) const {
    std::ostringstream text;
    if (!found) {
        text << "none of the " << handedOut << " samples handed out was recorded";
        return text.str();
    }
    text << samplesInOrder << " of " << handedOut << " samples recorded in order ("
         << 100.0 * static_cast<double>(samplesInOrder) / static_cast<double>(handedOut)
         << " %), from recording index " << firstRecorded << "; " << firstPlayed
         << " lost at the start; last sample " << (lastIncluded ? "heard" : "NOT heard")
         << (silenceAfter ? ", silence after it" : ", SOUND after it");
    return text.str();
}

std::vector<float> loopSamples(std::span<const double> sequence, size_t position, size_t count) {
    std::vector<float> samples;
    samples.reserve(count);
    // One element would give a length of 0 and a modulo by zero; the minimum of 1 repeats that
    // element instead.
    const size_t loopLength = std::max<size_t>(sequence.size() - 1, 1);
    for (size_t i = 0; i < count; ++i) {
        // With 5 elements the loop is 4 long, so position 3 and count 3 read indices 3, 0 and 1.
        samples.push_back(static_cast<float>(sequence[(position + i) % loopLength]));
    }
    return samples;
}

} // namespace yammle
