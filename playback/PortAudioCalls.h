// The PortAudio calls the Player makes, behind an interface so tests can record them.
#pragma once

#include <portaudio.h>

namespace yammle {

// One method per PortAudio function used; the system implementation forwards each call
// unchanged. The first initialize() of the system implementation also quietens the ALSA
// and JACK diagnostics that audio libraries print on machines without a sound card.
class PortAudioCalls {
  public:
    virtual ~PortAudioCalls() = default;
    [[nodiscard]] virtual PaError initialize() = 0;
    [[nodiscard]] virtual PaDeviceIndex defaultOutputDevice() = 0;
    [[nodiscard]] virtual PaError openStream(PaStream** stream, const PaStreamParameters* input,
                                             const PaStreamParameters* output, double sampleRate,
                                             unsigned long framesPerBuffer, PaStreamFlags flags,
                                             PaStreamCallback* callback, void* userData) = 0;
    virtual PaError startStream(PaStream* stream) = 0;
    virtual void sleep(long durationMs) = 0;
    virtual PaError stopStream(PaStream* stream) = 0;
    virtual PaError terminate() = 0;
    [[nodiscard]] virtual const char* errorText(PaError code) = 0;
};

// The real PortAudio library. Stateless; one instance serves the whole program.
[[nodiscard]] PortAudioCalls& systemPortAudio();

} // namespace yammle
