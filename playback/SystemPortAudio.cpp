// The real PortAudio library behind the PortAudioCalls interface.
#include "playback/AudioLibraryNoise.h"
#include "playback/PortAudioCalls.h"

namespace yammle {

namespace {

class SystemPortAudio final : public PortAudioCalls {
  public:
    PaError initialize() override {
        quietAudioLibraries();
        return Pa_Initialize();
    }
    PaDeviceIndex defaultOutputDevice() override { return Pa_GetDefaultOutputDevice(); }
    PaError openStream(PaStream** stream, const PaStreamParameters* input,
                       const PaStreamParameters* output, double sampleRate,
                       unsigned long framesPerBuffer, PaStreamFlags flags,
                       PaStreamCallback* callback, void* userData) override {
        return Pa_OpenStream(stream, input, output, sampleRate, framesPerBuffer, flags, callback,
                             userData);
    }
    double outputLatencySeconds(PaStream* stream) override {
        const PaStreamInfo* info = Pa_GetStreamInfo(stream);
        return info != nullptr ? info->outputLatency : 0.0;
    }
    PaError startStream(PaStream* stream) override { return Pa_StartStream(stream); }
    PaError isStreamActive(PaStream* stream) override { return Pa_IsStreamActive(stream); }
    PaError stopStream(PaStream* stream) override { return Pa_StopStream(stream); }
    PaError terminate() override { return Pa_Terminate(); }
    const char* errorText(PaError code) override { return Pa_GetErrorText(code); }
    Clock::time_point now() override { return Clock::now(); }
    void sleep(long durationMs) override { Pa_Sleep(durationMs); }
};

} // namespace

PortAudioCalls& systemPortAudio() {
    static SystemPortAudio portAudio;
    return portAudio;
}

} // namespace yammle
