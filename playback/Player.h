// The Player: plays the SequenceBuffer once through the default output device.
#pragma once

#include "core/ProgramState.h"
#include "playback/AudioErrorHandler.h"
#include "playback/PortAudioCalls.h"

#include <portaudio.h>

namespace yammle {

// Each play initialises PortAudio, opens a mono float32 stream at 44100 Hz whose callback
// loops over the SequenceBuffer from appState.playPosition, sleeps for settings.durationMs,
// then stops the stream and terminates PortAudio. The state must not be touched by the
// caller while play() runs; the callback reads the buffer and advances playPosition.
class Player {
  public:
    Player(ProgramState& state, AudioErrorHandler& errorHandler,
           PortAudioCalls& portAudio = systemPortAudio());

    // Returns true once the playback has ended. Returns false after the error handler got
    // the text of a failed initialise or open; the caller must then end the program.
    [[nodiscard]] bool play();

    // PortAudio's stream callback. userData is the ProgramState being played. Writes
    // frameCount samples, wrapping playPosition to 0 when it reaches the buffer's last index
    // (so the trailing element is never played). Allocates nothing, never blocks.
    static int audioCallback(const void* input, void* output, unsigned long frameCount,
                             const PaStreamCallbackTimeInfo* timeInfo,
                             PaStreamCallbackFlags statusFlags, void* userData);

  private:
    void reportAudioError(PaError code);

    ProgramState& state;
    AudioErrorHandler& errorHandler;
    PortAudioCalls& portAudio;
};

} // namespace yammle
