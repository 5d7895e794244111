// What the core itself gives for a seed and settings: the renderer's output must match it.
#include "support/ReferencePlanning.h"

#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "sequence/BabbleSeeds.h"
#include "sequence/ShorteningRecorder.h"

#include <utility>

namespace yammle {

// Runs the planner in this process and keeps the segments, sample total and buffer of each
// planning. One state and one random source carry on through the plannings here, so each depends
// on those before it. planBatchInProcess calls this with a single planning per sequence, so its
// sequences are independent.
ReferenceRun planInProcess(uint32_t seed, const GeneratorSettings& settings, int32_t plannings) {
    ReferenceRun run;
    startFresh(run.state, settings);
    MersenneRandomSource random(seed);
    ShorteningRecorder feedback; // records, shows nothing
    for (int32_t i = 0; i < plannings; ++i) {
        setLengthFromDuration(run.state.settings, run.state.appState, settings.durationMs);
        run.plans.push_back(planSequence(run.state, random, feedback));
        run.totalSamples.push_back(run.state.appState.totalSamples);
        // Copied, because the next planning works on the same state.
        run.buffers.push_back(run.state.sequenceBuffer);
    }
    return run;
}

ReferenceRun planBatchInProcess(uint32_t batchSeed, const GeneratorSettings& settings,
                                int32_t count) {
    ReferenceRun batch;
    // Sequence numbers start at 1: a count of 3 uses babbleSeed with 1, 2 and 3.
    for (int32_t index = 1; index <= count; ++index) {
        ReferenceRun lone = planInProcess(babbleSeed(batchSeed, index), settings, 1);
        batch.plans.push_back(std::move(lone.plans.front()));
        batch.totalSamples.push_back(lone.totalSamples.front());
        batch.buffers.push_back(std::move(lone.buffers.front()));
        batch.state = std::move(lone.state);
    }
    return batch;
}

} // namespace yammle
