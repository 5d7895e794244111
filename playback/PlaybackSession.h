// What one playback shares between the user-interface thread and PortAudio's audio thread.
#pragma once

#include "playback/PortAudioCalls.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace yammle {

// The user-interface thread fills in the first block before the stream starts and reads
// position after the stream has stopped; while it runs, only the atomics cross threads.
struct PlaybackSession {
    static constexpr int64_t NOT_YET = std::numeric_limits<int64_t>::max();

    const double* samples = nullptr;
    int32_t lastIndex = 0;             // the loop is samples 0 .. lastIndex - 1
    int64_t leadInFrames = 0;          // silence before the first sample
    int64_t samplesToHandOut = 0;      // then silence
    double fallbackLatencySeconds = 0; // the stream's reported output latency
    PortAudioCalls* clock = nullptr;

    // Owned by the audio thread while the stream runs.
    int32_t position = 0;        // the next sample to hand out
    int64_t framesHandedOut = 0; // lead-in, sound and silence since the stream started

    // Steady-clock nanoseconds at which the last sample will have left the output, refreshed
    // by every request once that sample has been handed out; NOT_YET before.
    std::atomic<int64_t> soundEndsAtNs{NOT_YET};
    static_assert(std::atomic<int64_t>::is_always_lock_free);
};

} // namespace yammle
