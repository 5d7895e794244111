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
// hands out the duration's samples of the loop from playPosition and silence after them,
// waits until the last of them has left the output, then stops the stream and terminates
// PortAudio.
class Player {
  public:
    explicit Player(AudioErrorHandler& errorHandler, PortAudioCalls& portAudio = systemPortAudio());

    // Plays samplesForDuration(durationMs) samples of the loop sequence[0 .. size - 2] (the
    // last element is never played), starting at playPosition and wrapping; playPosition
    // ends one past the last sample handed out. sequence must not change while play() runs.
    // Returns true once the playback has ended. Returns false after the error handler got
    // the text of a failed initialise or open; the caller must then end the program.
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
