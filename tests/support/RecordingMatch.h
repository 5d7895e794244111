// Where a recording of the output meets the samples a playback handed out, sample by sample.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace yammle {

struct RecordingMatch {
    bool found = false;
    size_t firstRecorded = 0;  // recording index of the first matched sample
    size_t firstPlayed = 0;    // index in the handed-out samples of that sample
    size_t samplesInOrder = 0; // unbroken run of exact matches from there
    bool lastIncluded = false; // the run reaches the last handed-out sample
    bool silenceAfter = false; // everything recorded after the run is exactly 0

    [[nodiscard]] size_t recordedEnd() const { return firstRecorded + samplesInOrder; }
    [[nodiscard]] std::string describe(size_t handedOut) const;
};

// Finds the first sound at or after fromIndex in recording, places it in handedOut (the
// exact float samples the callback wrote) and follows both in step, counting the samples
// that match exactly. A playback that was fully heard gives firstPlayed near 0 (samples lost
// while the output started), lastIncluded and silenceAfter.
[[nodiscard]] RecordingMatch matchRecording(std::span<const float> recording,
                                            std::span<const float> handedOut, size_t fromIndex = 0);

// The samples a playback of count samples from position hands out over a loop of the first
// size - 1 elements of sequence (the last element is never played).
[[nodiscard]] std::vector<float> loopSamples(std::span<const double> sequence, size_t position,
                                             size_t count);

} // namespace yammle
