// A stand-in for PortAudio that records every call and can act as the audio thread and its
// output device, on a simulated clock.
#pragma once

#include "core/Constants.h"
#include "playback/AudioErrorHandler.h"
#include "playback/PlaybackSession.h"
#include "playback/PortAudioCalls.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

class RecordingPortAudio final : public PortAudioCalls {
  public:
    static constexpr PaDeviceIndex DEFAULT_DEVICE = 7;
    static constexpr unsigned long REQUEST_FRAMES = 512;

    // Results the next calls return.
    PaError initializeResult = paNoError;
    PaError openResult = paNoError;
    PaError startResult = paNoError;
    PaError stopResult = paNoError;
    PaError terminateResult = paNoError;

    // The simulated output: once started, it asks the callback for REQUEST_FRAMES frames
    // whenever it has played the frames before them (frame F at F / 44100 s after the
    // start), telling it that they reach the output callbackDelaySeconds later (no time
    // information at all when empty). It stops asking once it has taken framesBeforeStall
    // frames, and the stream stops by itself activeForMs after the start, when these are set.
    std::optional<size_t> framesBeforeStall;
    std::optional<double> callbackDelaySeconds = 0.2;
    double reportedLatencySeconds = 0.35;
    std::optional<long> activeForMs;

    // The PortAudio calls by name, in order (the clock, the sleeps and the activity polls
    // are kept apart).
    std::vector<std::string> calls;
    // The arguments of the last openStream, startStream and stopStream.
    bool openedWithInput = true;
    PaStreamParameters outputParameters{};
    double sampleRate = 0.0;
    unsigned long framesPerBuffer = 1;
    PaStreamFlags streamFlags = 1;
    PaStreamCallback* callback = nullptr;
    void* userData = nullptr;
    PaStream* startedStream = nullptr;
    PaStream* stoppedStream = nullptr;
    std::vector<long> sleepsMs;
    // How many samples of the sequence the opened stream was to hand out.
    int64_t samplesToHandOut = -1;
    // Every frame the callback wrote (all streams), and when the last the stream was stopped
    // (seconds from start).
    std::vector<float> playedSamples;
    double stoppedAfterSeconds = -1.0;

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
        samplesToHandOut = static_cast<PlaybackSession*>(streamUserData)->samplesToHandOut;
        if (openResult == paNoError) {
            *stream = streamHandle();
        }
        return openResult;
    }
    double outputLatencySeconds(PaStream* /*stream*/) override {
        calls.emplace_back("outputLatencySeconds");
        return reportedLatencySeconds;
    }
    PaError startStream(PaStream* stream) override {
        calls.emplace_back("startStream");
        startedStream = stream;
        startedAt = clockTime;
        framesPulled = 0;
        running = startResult == paNoError;
        return startResult;
    }
    PaError isStreamActive(PaStream* /*stream*/) override {
        const bool ranOut =
            activeForMs && clockTime - startedAt >= std::chrono::milliseconds(*activeForMs);
        return running && !ranOut ? 1 : 0;
    }
    PaError stopStream(PaStream* stream) override {
        calls.emplace_back("stopStream");
        stoppedStream = stream;
        stoppedAfterSeconds = std::chrono::duration<double>(clockTime - startedAt).count();
        running = false;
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
    Clock::time_point now() override { return clockTime; }
    void sleep(long durationMs) override {
        sleepsMs.push_back(durationMs);
        const Clock::time_point wakeAt = clockTime + std::chrono::milliseconds(durationMs);
        while (isStreamActive(nullptr) == 1 && !stalled() && nextRequestTime() <= wakeAt) {
            clockTime = nextRequestTime();
            pullRequest();
        }
        clockTime = wakeAt;
    }

    // The handle openStream hands out; any distinct address serves.
    [[nodiscard]] PaStream* streamHandle() { return &streamStandIn; }

  private:
    [[nodiscard]] bool stalled() const {
        return framesBeforeStall && framesPulled >= *framesBeforeStall;
    }

    [[nodiscard]] Clock::time_point nextRequestTime() const {
        return startedAt +
               std::chrono::duration_cast<Clock::duration>(
                   std::chrono::duration<double>(static_cast<double>(framesPulled) / SAMPLE_RATE));
    }

    void pullRequest() {
        std::vector<float> request(REQUEST_FRAMES);
        PaStreamCallbackTimeInfo timeInfo{};
        timeInfo.currentTime = static_cast<double>(framesPulled) / SAMPLE_RATE;
        timeInfo.outputBufferDacTime = timeInfo.currentTime + callbackDelaySeconds.value_or(0.0);
        callback(nullptr, request.data(), REQUEST_FRAMES,
                 callbackDelaySeconds ? &timeInfo : nullptr, 0, userData);
        playedSamples.insert(playedSamples.end(), request.begin(), request.end());
        framesPulled += REQUEST_FRAMES;
    }

    // An arbitrary start for the simulated clock.
    Clock::time_point clockTime = Clock::time_point(std::chrono::hours(1));
    Clock::time_point startedAt = clockTime;
    bool running = false;
    size_t framesPulled = 0; // by the stream started last
    int streamStandIn = 0;
};

// Collects the texts the Player reports.
class RecordingErrorHandler final : public AudioErrorHandler {
  public:
    std::vector<std::string> reports;
    void reportAudioError(std::string_view errorText) override { reports.emplace_back(errorText); }
};

} // namespace yammle
