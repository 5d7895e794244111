// The Player: one PortAudio session per playback, timed by when the sound leaves the output.
#include "playback/Player.h"

#include "core/Constants.h"
#include "core/SequenceLength.h"

#include <algorithm>
#include <cmath>

namespace yammle {

namespace {

using namespace std::chrono_literals;
using Clock = PortAudioCalls::Clock;

constexpr double SUGGESTED_LATENCY_SECONDS = 0.15;
// The longest sleep between two looks at the stream, so that a stream that stops early (a
// lost sound server) ends the wait within a fraction of a second.
constexpr long WAIT_STEP_MS = 10;
// However late the output starts, the wait ends this long after the duration.
constexpr auto WAIT_BEYOND_DURATION = 2s;
// Delays the host reports beyond this are not believed.
constexpr double MOST_PLAUSIBLE_DELAY_SECONDS = 10.0;

// How long after this request's callback its first frame reaches the output: the host's
// own figure for this request, or the stream's reported latency when that is missing or
// absurd (zero, negative, not a number, or longer than any real output buffer).
double outputDelaySeconds(const PaStreamCallbackTimeInfo* timeInfo, double fallbackSeconds) {
    if (timeInfo == nullptr) {
        return fallbackSeconds;
    }
    const double delay = timeInfo->outputBufferDacTime - timeInfo->currentTime;
    return delay > 0.0 && delay <= MOST_PLAUSIBLE_DELAY_SECONDS ? delay : fallbackSeconds;
}

int64_t nanosecondsSinceEpoch(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

Clock::time_point timePointOf(int64_t nanoseconds) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

} // namespace

Player::Player(AudioErrorHandler& errorHandler, PortAudioCalls& portAudio)
    : errorHandler(errorHandler), portAudio(portAudio) {}

bool Player::play(std::span<const double> sequence, int32_t& playPosition, int32_t durationMs) {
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

    PlaybackSession session;
    session.samples = sequence.data();
    session.lastIndex = static_cast<int32_t>(sequence.size() - 1);
    session.samplesToHandOut = std::max(samplesForDuration(durationMs), 0);
    session.leadInFrames = session.samplesToHandOut > 0 ? LEAD_IN_FRAMES : 0;
    session.clock = &portAudio;
    session.position = playPosition;

    PaStream* stream = nullptr;
    const PaError openResult =
        portAudio.openStream(&stream, nullptr, &output, SAMPLE_RATE, paFramesPerBufferUnspecified,
                             paNoFlag, &Player::audioCallback, &session);
    if (openResult != paNoError) {
        // Terminating first releases the host APIs (ALSA handles, a JACK client) before the
        // error is shown; the program ends after the report in any case.
        portAudio.terminate();
        reportAudioError(openResult);
        return false;
    }
    session.fallbackLatencySeconds = portAudio.outputLatencySeconds(stream);

    if (portAudio.startStream(stream) == paNoError) {
        waitForTheSoundToEnd(stream, session, durationMs);
    } else {
        // A stream that fails to start is not reported: the playback is a silent wait.
        portAudio.sleep(durationMs);
    }
    // On ALSA stopping drops whatever is still queued, so it comes only after the wait.
    portAudio.stopStream(stream);
    // Terminating closes the stream as well.
    portAudio.terminate();
    playPosition = session.position;
    return true;
}

void Player::waitForTheSoundToEnd(PaStream* stream, const PlaybackSession& session,
                                  int32_t durationMs) {
    if (session.samplesToHandOut == 0) {
        return;
    }
    const Clock::time_point giveUpAt =
        portAudio.now() + std::chrono::milliseconds(durationMs) + WAIT_BEYOND_DURATION;
    while (portAudio.isStreamActive(stream) == 1) {
        const Clock::time_point soundEndsAt =
            timePointOf(session.soundEndsAtNs.load(std::memory_order_acquire));
        const Clock::time_point wakeAt = std::min(soundEndsAt, giveUpAt);
        const Clock::time_point now = portAudio.now();
        if (now >= wakeAt) {
            return;
        }
        const auto untilWake = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now);
        portAudio.sleep(std::min<long>(untilWake.count(), WAIT_STEP_MS));
    }
}

int Player::audioCallback(const void* /*input*/, void* output, unsigned long frameCount,
                          const PaStreamCallbackTimeInfo* timeInfo,
                          PaStreamCallbackFlags /*statusFlags*/, void* userData) {
    auto& session = *static_cast<PlaybackSession*>(userData);
    auto* out = static_cast<float*>(output);
    const int64_t framesBefore = session.framesHandedOut;
    const int64_t soundEnd = session.leadInFrames + session.samplesToHandOut;
    // Where the lead-in and the sound end within this request.
    const auto frameOf = [&](int64_t streamFrame) {
        return static_cast<unsigned long>(
            std::clamp<int64_t>(streamFrame - framesBefore, 0, static_cast<int64_t>(frameCount)));
    };
    const unsigned long soundFrom = frameOf(session.leadInFrames);
    const unsigned long soundTo = frameOf(soundEnd);

    std::fill(out, out + soundFrom, 0.0F);
    const double* samples = session.samples;
    const int32_t lastIndex = session.lastIndex;
    int32_t position = session.position;
    for (unsigned long frame = soundFrom; frame < soundTo; ++frame) {
        out[frame] = static_cast<float>(samples[position]);
        ++position;
        if (position >= lastIndex) {
            position = 0;
        }
    }
    std::fill(out + soundTo, out + frameCount, 0.0F);
    session.position = position;
    session.framesHandedOut = framesBefore + static_cast<int64_t>(frameCount);

    if (session.framesHandedOut >= soundEnd) {
        // The sound's end lies (soundEnd - framesBefore) frames after this request's first
        // frame, which reaches the output after the host's delay.
        const double secondsToEnd = outputDelaySeconds(timeInfo, session.fallbackLatencySeconds) +
                                    static_cast<double>(soundEnd - framesBefore) / SAMPLE_RATE;
        const int64_t endsAt =
            nanosecondsSinceEpoch(session.clock->now()) + std::llround(secondsToEnd * 1e9);
        session.soundEndsAtNs.store(endsAt, std::memory_order_release);
    }
    return paContinue;
}

void Player::reportAudioError(PaError code) {
    errorHandler.reportAudioError(portAudio.errorText(code));
}

} // namespace yammle
