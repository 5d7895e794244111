// The PortAudio calls the Player makes, behind an interface so tests can record them.
#pragma once

#include <chrono>
#include <portaudio.h>

namespace yammle {

// One method per PortAudio function used, plus the clock and the sleep the Player times its
// wait with; the system implementation forwards each call unchanged. The first initialize()
// of the system implementation also quietens the ALSA and JACK diagnostics that audio
// libraries print on machines without a sound card.
class PortAudioCalls {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~PortAudioCalls() = default;
    [[nodiscard]] virtual PaError initialize() = 0;
    [[nodiscard]] virtual PaDeviceIndex defaultOutputDevice() = 0;
    [[nodiscard]] virtual PaError openStream(PaStream** stream, const PaStreamParameters* input,
                                             const PaStreamParameters* output, double sampleRate,
                                             unsigned long framesPerBuffer, PaStreamFlags flags,
                                             PaStreamCallback* callback, void* userData) = 0;
    // The output latency the host reports for an open stream, in seconds (0 if unknown).
    [[nodiscard]] virtual double outputLatencySeconds(PaStream* stream) = 0;
    virtual PaError startStream(PaStream* stream) = 0;
    // 1 while the stream runs, 0 once it has stopped (a lost sound server stops it), or an
    // error code.
    [[nodiscard]] virtual PaError isStreamActive(PaStream* stream) = 0;
    virtual PaError stopStream(PaStream* stream) = 0;
    virtual PaError terminate() = 0;
    [[nodiscard]] virtual const char* errorText(PaError code) = 0;

    // Also called from the audio callback: must not lock or make a system call (the steady
    // clock is read through the vDSO on Linux).
    [[nodiscard]] virtual Clock::time_point now() = 0;
    virtual void sleep(long durationMs) = 0;
};

// The real PortAudio library. Stateless; one instance serves the whole program.
[[nodiscard]] PortAudioCalls& systemPortAudio();

} // namespace yammle
