// The renderer's batches planned a pool at a time against lone plannings of each seed.
#include "sequence/PlanningPool.h"

#include "core/SequenceLength.h"
#include "sequence/BabbleSeeds.h"
#include "support/ReferencePlanning.h"
#include "synth/VoiceRendering.h"

#include <gtest/gtest.h>

namespace yammle {
namespace {

// Sequence by sequence, a batch planned a pool at a time is what a fresh start planning once with
// that sequence's seed gives: the same buffers, trailing elements included, segments and
// lengths, across the pools' boundaries. Unmeetable criteria shorten the sequences by different
// amounts, so the lengths rise and fall: a slot's memory then held a longer sequence before.
TEST(PlanningPoolTest, PlansWhatLonePlanningsOfEachSeedGive) {
    const uint32_t seed = 4;
    const int32_t count = 14;
    GeneratorSettings settings;
    settings.segmentCountSetting = 100;
    settings.minSegmentPercent = 65;
    settings.chorusOn = settings.filterOn = settings.wobbleOn = 1;
    const std::vector<uint32_t> seeds = babbleSeeds(seed, count);
    const ReferenceRun reference = planBatchInProcess(seed, settings, count);

    ProgramState start;
    startFresh(start, settings);
    SegmentScratch scratch;
    PlanningPool pool(start, scratch);
    int32_t index = 0;
    size_t largestPool = 0;
    while (index < count) {
        const std::span<PlanningPool::Planning> planned =
            pool.planNext(std::span<const uint32_t>(seeds).subspan(static_cast<size_t>(index)),
                          settings.durationMs);
        ASSERT_FALSE(planned.empty());
        largestPool = std::max(largestPool, planned.size());
        for (const PlanningPool::Planning& planning : planned) {
            SCOPED_TRACE(index);
            const auto k = static_cast<size_t>(index);
            EXPECT_EQ(planning.state.sequenceBuffer, reference.buffers[k]);
            EXPECT_EQ(planning.state.appState.totalSamples, reference.totalSamples[k]);
            EXPECT_EQ(planning.settingsAtStart.durationMs, settings.durationMs);
            ASSERT_EQ(planning.segments.size(), reference.plans[k].size());
            for (size_t s = 0; s < planning.segments.size(); ++s) {
                EXPECT_EQ(planning.segments[s].firstSample, reference.plans[k][s].firstSample);
                EXPECT_EQ(planning.segments[s].playedLength, reference.plans[k][s].playedLength);
                EXPECT_EQ(planning.segments[s].report.noteHz, reference.plans[k][s].report.noteHz);
            }
            ++index;
        }
    }
    bool rises = false;
    bool falls = false;
    for (size_t k = 1; k < reference.totalSamples.size(); ++k) {
        rises = rises || reference.totalSamples[k] > reference.totalSamples[k - 1];
        falls = falls || reference.totalSamples[k] < reference.totalSamples[k - 1];
    }
    EXPECT_TRUE(rises && falls) << "the settings no longer make the lengths rise and fall";
    if (voiceLanes() > 1) {
        EXPECT_GT(largestPool, 1U) << "no pool held several sequences";
    }
}

} // namespace
} // namespace yammle
