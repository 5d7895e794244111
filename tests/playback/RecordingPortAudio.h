// A stand-in for PortAudio that records every call and can act as the audio thread.
#pragma once

#include "core/Constants.h"
#include "playback/AudioErrorHandler.h"
#include "playback/PortAudioCalls.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

class RecordingPortAudio final : public PortAudioCalls {
  public:
    static constexpr PaDeviceIndex DEFAULT_DEVICE = 7;

    // Results the next calls return.
    PaError initializeResult = paNoError;
    PaError openResult = paNoError;
    PaError startResult = paNoError;
    PaError stopResult = paNoError;
    PaError terminateResult = paNoError;
    // When true, sleep() pulls durationMs worth of frames through the stream's callback in
    // requests of REQUEST_FRAMES, as PortAudio's audio thread would, into playedSamples.
    bool runCallbackWhileSleeping = false;
    static constexpr unsigned long REQUEST_FRAMES = 512;

    // What was called, by name, in order.
    std::vector<std::string> calls;
    // The arguments of the last openStream, startStream, stopStream and sleep.
    bool openedWithInput = true;
    PaStreamParameters outputParameters{};
    double sampleRate = 0.0;
    unsigned long framesPerBuffer = 1;
    PaStreamFlags streamFlags = 1;
    PaStreamCallback* callback = nullptr;
    void* userData = nullptr;
    PaStream* startedStream = nullptr;
    PaStream* stoppedStream = nullptr;
    long sleptMs = -1;
    std::vector<float> playedSamples;

    PaError initialize() override {
        calls.emplace_back("initialize");
        return initializeResult;
    }
    PaDeviceIndex defaultOutputDevice() override {
        calls.emplace_back("defaultOutputDevice");
        return DEFAULT_DEVICE;
    }
    PaError openStream(PaStream** stream, const PaStreamParameters* input,
                       const PaStreamParameters* output, double rate, unsigned long frames,
                       PaStreamFlags flags, PaStreamCallback* streamCallback,
                       void* streamUserData) override {
        calls.emplace_back("openStream");
        openedWithInput = input != nullptr;
        outputParameters = *output;
        sampleRate = rate;
        framesPerBuffer = frames;
        streamFlags = flags;
        callback = streamCallback;
        userData = streamUserData;
        if (openResult == paNoError) {
            *stream = streamHandle();
        }
        return openResult;
    }
    PaError startStream(PaStream* stream) override {
        calls.emplace_back("startStream");
        startedStream = stream;
        return startResult;
    }
    void sleep(long durationMs) override {
        calls.emplace_back("sleep");
        sleptMs = durationMs;
        if (runCallbackWhileSleeping) {
            pullFrames(static_cast<unsigned long>(durationMs * SAMPLE_RATE / 1000.0));
        }
    }
    PaError stopStream(PaStream* stream) override {
        calls.emplace_back("stopStream");
        stoppedStream = stream;
        return stopResult;
    }
    PaError terminate() override {
        calls.emplace_back("terminate");
        return terminateResult;
    }
    const char* errorText(PaError code) override {
        calls.emplace_back("errorText");
        // The real table needs no initialised PortAudio.
        return Pa_GetErrorText(code);
    }

    // The handle openStream hands out; any distinct address serves.
    [[nodiscard]] PaStream* streamHandle() { return &streamStandIn; }

  private:
    void pullFrames(unsigned long frameCount) {
        std::vector<float> request(REQUEST_FRAMES);
        while (frameCount > 0) {
            const unsigned long frames = std::min(frameCount, REQUEST_FRAMES);
            callback(nullptr, request.data(), frames, nullptr, 0, userData);
            playedSamples.insert(playedSamples.end(), request.begin(), request.begin() + frames);
            frameCount -= frames;
        }
    }

    int streamStandIn = 0;
};

// Collects the texts the Player reports.
class RecordingErrorHandler final : public AudioErrorHandler {
  public:
    std::vector<std::string> reports;
    void reportAudioError(std::string_view errorText) override { reports.emplace_back(errorText); }
};

} // namespace yammle
