// The Player: plays a sequence once through the default output device.
#pragma once

#include "playback/AudioErrorHandler.h"
#include "playback/PlaybackSession.h"
#include "playback/PortAudioCalls.h"

#include <cstdint>
#include <portaudio.h>
#include <span>

namespace yammle {

// Each play initialises PortAudio, opens a mono float32 stream at 44100 Hz whose callback
// hands out a short lead-in of silence, the duration's samples of the loop from playPosition
// and silence after them, waits until the last of them has left the output, then stops the
// stream and terminates PortAudio.
class Player {
  public:
    // Silence handed out before the first sample (100 ms). A sound server whose output is
    // asleep when the stream joins (PulseAudio's default, rewinding null sink, as a desktop's
    // output that is just waking) loses the start of the stream: every buffer PortAudio
    // writes before the server first plays from it rewinds the server's output once more
    // (by the output's latency), and what was rewound over is never heard. PortAudio fills
    // its whole buffer at the start, five or six writes of 37.5 ms each, so 70 ms go on an
    // idle machine where a client that writes all at once loses 10, and a busy machine
    // that writes more slowly loses a write or two more. The lead-in is what the server
    // swallows instead of the babble's first syllable; on a running server it swallows
    // about 10 ms of it and the rest delays the sound.
    static constexpr int64_t LEAD_IN_FRAMES = 4410;

    explicit Player(AudioErrorHandler& errorHandler, PortAudioCalls& portAudio = systemPortAudio());

    // Plays samplesForDuration(durationMs) samples of the loop sequence[0 .. size - 2] (the
    // last element is never played) after the lead-in, starting at playPosition and wrapping;
    // playPosition ends one past the last sample handed out. sequence must not change while
    // play() runs. Returns true once the playback has ended. Returns false after the error
    // handler got the text of a failed initialise or open; the caller must then end the
    // program.
    [[nodiscard]] bool play(std::span<const double> sequence, int32_t& playPosition,
                            int32_t durationMs);

    // PortAudio's stream callback; userData is the PlaybackSession. Allocates nothing,
    // takes no lock and makes no system call.
    static int audioCallback(const void* input, void* output, unsigned long frameCount,
                             const PaStreamCallbackTimeInfo* timeInfo,
                             PaStreamCallbackFlags statusFlags, void* userData);

  private:
    void waitForTheSoundToEnd(PaStream* stream, const PlaybackSession& session, int32_t durationMs);
    void reportAudioError(PaError code);

    AudioErrorHandler& errorHandler;
    PortAudioCalls& portAudio;
};

} // namespace yammle
