// The sequence's length, durationMs with totalSamples: its conversions and the only operations
// that change it.
#include "core/SequenceLength.h"

#include "core/Constants.h"

namespace yammle {

int32_t samplesForDuration(int32_t ms) {
    return static_cast<int32_t>(ms * SAMPLE_RATE / 1000.0);
}

// Not an exact inverse of samplesForDuration, since both truncate: 205 ms gives 9040 samples, but
// 9040 samples give 204 ms.
int32_t durationForSamples(int32_t totalSamples) {
    return static_cast<int32_t>(totalSamples * 1000.0 / SAMPLE_RATE);
}

void setLengthFromDuration(GeneratorSettings& settings, AppState& state, int32_t durationMs) {
    settings.durationMs = durationMs;
    state.totalSamples = samplesForDuration(durationMs);
}

void setLengthFromSamples(GeneratorSettings& settings, AppState& state, int32_t totalSamples) {
    // The sample count is stored as given, not recomputed from the milliseconds: 9040 samples
    // become 204 ms, which would convert back to only 8996.
    state.totalSamples = totalSamples;
    settings.durationMs = durationForSamples(totalSamples);
}

void startFresh(ProgramState& state, const GeneratorSettings& settings) {
    // Wipes all of state first, so settings must not refer to state.settings.
    state = ProgramState{};
    state.settings = settings;
    setLengthFromDuration(state.settings, state.appState, settings.durationMs);
}

void adoptLoadedSequence(ProgramState& state, SequenceBuffer& buffer, int32_t totalSamples) {
    state.sequenceBuffer.swap(buffer);
    setLengthFromSamples(state.settings, state.appState, totalSamples);
    // With Repeat on, setDuration leaves the loaded length alone.
    state.appState.repeatMode = 1;
    state.appState.playPosition = 0;
}

} // namespace yammle
