// What the core itself gives for a seed and settings: the renderer's output must match it.
#include "support/ReferencePlanning.h"

#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "sequence/ShorteningRecorder.h"

namespace yammle {

ReferenceRun planInProcess(uint32_t seed, const GeneratorSettings& settings, int32_t plannings) {
    ReferenceRun run;
    startFresh(run.state, settings);
    MersenneRandomSource random(seed);
    ShorteningRecorder feedback; // records, shows nothing
    for (int32_t i = 0; i < plannings; ++i) {
        setLengthFromDuration(run.state.settings, run.state.appState, settings.durationMs);
        run.plans.push_back(planSequence(run.state, random, feedback));
        run.totalSamples.push_back(run.state.appState.totalSamples);
        run.buffers.push_back(run.state.sequenceBuffer);
    }
    return run;
}

} // namespace yammle
