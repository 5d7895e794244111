// The Player: one PortAudio session per playback, with a callback that loops the sequence.
#include "playback/Player.h"

#include "core/Constants.h"

namespace yammle {

namespace {

constexpr double SUGGESTED_LATENCY_SECONDS = 0.15;

} // namespace

Player::Player(ProgramState& state, AudioErrorHandler& errorHandler, PortAudioCalls& portAudio)
    : state(state), errorHandler(errorHandler), portAudio(portAudio) {}

bool Player::play() {
    state.appState.hasSequence = 1;

    const PaError initializeResult = portAudio.initialize();
    if (initializeResult != paNoError) {
        reportAudioError(initializeResult);
        return false;
    }

    PaStreamParameters output{};
    output.device = portAudio.defaultOutputDevice();
    output.channelCount = 1;
    output.sampleFormat = paFloat32;
    output.suggestedLatency = SUGGESTED_LATENCY_SECONDS;
    output.hostApiSpecificStreamInfo = nullptr;

    PaStream* stream = nullptr;
    const PaError openResult =
        portAudio.openStream(&stream, nullptr, &output, SAMPLE_RATE, paFramesPerBufferUnspecified,
                             paNoFlag, &Player::audioCallback, &state);
    if (openResult != paNoError) {
        // Terminating first releases the host APIs (ALSA handles, a JACK client) before the
        // error is shown; the program ends after the report in any case.
        portAudio.terminate();
        reportAudioError(openResult);
        return false;
    }

    // A stream that fails to start is not reported: the playback is a silent sleep.
    portAudio.startStream(stream);
    portAudio.sleep(state.settings.durationMs);
    portAudio.stopStream(stream);
    // Terminating closes the stream as well.
    portAudio.terminate();
    return true;
}

int Player::audioCallback(const void* /*input*/, void* output, unsigned long frameCount,
                          const PaStreamCallbackTimeInfo* /*timeInfo*/,
                          PaStreamCallbackFlags /*statusFlags*/, void* userData) {
    auto& state = *static_cast<ProgramState*>(userData);
    const double* samples = state.sequenceBuffer.data();
    const auto lastIndex = static_cast<int32_t>(state.sequenceBuffer.size() - 1);
    int32_t position = state.appState.playPosition;
    auto* out = static_cast<float*>(output);
    for (unsigned long frame = 0; frame < frameCount; ++frame) {
        out[frame] = static_cast<float>(samples[position]);
        ++position;
        if (position >= lastIndex) {
            position = 0;
        }
    }
    state.appState.playPosition = position;
    return paContinue;
}

void Player::reportAudioError(PaError code) {
    errorHandler.reportAudioError(portAudio.errorText(code));
}

} // namespace yammle
