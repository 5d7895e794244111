// The real PortAudio library behind the PortAudioCalls interface, loaded by the first
// playback: commands and windows that never play do not pay for loading PortAudio and the
// sound libraries it pulls in (ALSA, JACK).
#include "playback/AudioLibraryNoise.h"
#include "playback/PortAudioCalls.h"

#include <dlfcn.h>
#include <optional>
#include <thread>

namespace yammle {

namespace {

// The shared library of PortAudio's V19 interface.
constexpr const char* PORTAUDIO_LIBRARY = "libportaudio.so.2";

// The error a playback reports when the library is missing, and its text.
constexpr PaError LIBRARY_MISSING = paNotInitialized;
constexpr const char* LIBRARY_MISSING_TEXT = "PortAudio could not be loaded";

// The PortAudio functions the player uses, looked up once in the loaded library.
struct PortAudioFunctions {
    decltype(&Pa_Initialize) initialize = nullptr;
    decltype(&Pa_GetDefaultOutputDevice) defaultOutputDevice = nullptr;
    decltype(&Pa_OpenStream) openStream = nullptr;
    decltype(&Pa_GetStreamInfo) streamInfo = nullptr;
    decltype(&Pa_StartStream) startStream = nullptr;
    decltype(&Pa_IsStreamActive) isStreamActive = nullptr;
    decltype(&Pa_StopStream) stopStream = nullptr;
    decltype(&Pa_Terminate) terminate = nullptr;
    decltype(&Pa_GetErrorText) errorText = nullptr;
    decltype(&Pa_Sleep) sleep = nullptr;
};

template <typename Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loads the library and its functions, and quietens the sound libraries it brought along.
// Nothing when any of it is missing.
std::optional<PortAudioFunctions> loadPortAudio() {
    void* library = dlopen(PORTAUDIO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    PortAudioFunctions f;
    const bool found = lookUp(library, "Pa_Initialize", f.initialize) &&
                       lookUp(library, "Pa_GetDefaultOutputDevice", f.defaultOutputDevice) &&
                       lookUp(library, "Pa_OpenStream", f.openStream) &&
                       lookUp(library, "Pa_GetStreamInfo", f.streamInfo) &&
                       lookUp(library, "Pa_StartStream", f.startStream) &&
                       lookUp(library, "Pa_IsStreamActive", f.isStreamActive) &&
                       lookUp(library, "Pa_StopStream", f.stopStream) &&
                       lookUp(library, "Pa_Terminate", f.terminate) &&
                       lookUp(library, "Pa_GetErrorText", f.errorText) &&
                       lookUp(library, "Pa_Sleep", f.sleep);
    if (!found) {
        return std::nullopt;
    }
    quietAudioLibraries(library);
    return f;
}

class SystemPortAudio final : public PortAudioCalls {
  public:
    PaError initialize() override {
        // Loaded once, by the first playback; the library stays loaded until the program ends.
        static const std::optional<PortAudioFunctions> loaded = loadPortAudio();
        if (!loaded) {
            return LIBRARY_MISSING;
        }
        pa = &*loaded;
        return pa->initialize();
    }
    PaDeviceIndex defaultOutputDevice() override { return pa->defaultOutputDevice(); }
    PaError openStream(PaStream** stream, const PaStreamParameters* input,
                       const PaStreamParameters* output, double sampleRate,
                       unsigned long framesPerBuffer, PaStreamFlags flags,
                       PaStreamCallback* callback, void* userData) override {
        return pa->openStream(stream, input, output, sampleRate, framesPerBuffer, flags, callback,
                              userData);
    }
    double outputLatencySeconds(PaStream* stream) override {
        const PaStreamInfo* info = pa->streamInfo(stream);
        return info != nullptr ? info->outputLatency : 0.0;
    }
    PaError startStream(PaStream* stream) override { return pa->startStream(stream); }
    PaError isStreamActive(PaStream* stream) override { return pa->isStreamActive(stream); }
    PaError stopStream(PaStream* stream) override { return pa->stopStream(stream); }
    PaError terminate() override { return pa->terminate(); }
    const char* errorText(PaError code) override {
        return pa != nullptr ? pa->errorText(code) : LIBRARY_MISSING_TEXT;
    }
    Clock::time_point now() override { return Clock::now(); }
    void sleep(long durationMs) override {
        if (pa != nullptr) {
            pa->sleep(durationMs);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
        }
    }

  private:
    // Set by the first initialize() that found the library.
    const PortAudioFunctions* pa = nullptr;
};

} // namespace

PortAudioCalls& systemPortAudio() {
    static SystemPortAudio portAudio;
    return portAudio;
}

} // namespace yammle
