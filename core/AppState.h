// The run-time flags and counters that tie the commands together.
#pragma once

#include <cstdint>

namespace yammle {

struct AppState {
    int32_t repeatMode = 0;       // 1: Play replays the SequenceBuffer unchanged
    int32_t hasSequence = 0;      // 1 once a playback has begun
    int32_t totalSamples = 88200; // length of the sequence in samples
    int32_t playPosition = 0;     // index of the next sample the player sends
};

} // namespace yammle
