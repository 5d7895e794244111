#include "sequence/SegmentPlanner.h"

#include "RecordingFeedback.h"
#include "core/SettingCommands.h"
#include "sequence/BoundarySearch.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace yammle {

namespace {

ProgramState stateFor(int32_t durationMs, int32_t segmentSetting, int32_t minPercent) {
    ProgramState state;
    setDuration(state.settings, state.appState, durationMs);
    state.settings.segmentCountSetting = segmentSetting;
    state.settings.minSegmentPercent = minPercent;
    state.settings.chorusOn = 1;
    state.settings.wobbleOn = 1;
    return state;
}

// Plans from a copy of state with the same seed, then synthesises every segment on its own.
struct Replay {
    std::vector<int32_t> boundaries;
    std::vector<std::vector<double>> segments;
    std::vector<SegmentReport> reports;
};

Replay replay(ProgramState state, uint32_t seed) {
    MersenneRandomSource random(seed);
    RecordingFeedback feedback;
    Replay result;
    result.boundaries =
        searchBoundaries(state.settings, state.appState, state.sequenceBuffer, random, feedback)
            .boundaries;
    FormantState formants;
    SegmentBuffer segment;
    for (size_t k = 0; k + 1 < result.boundaries.size(); ++k) {
        const int32_t length = result.boundaries[k + 1] - result.boundaries[k];
        result.reports.push_back(
            synthesizeSegment(length, state.settings, formants, segment, random));
        const auto samples = segment.segment();
        result.segments.emplace_back(samples.begin(), samples.end());
    }
    return result;
}

TEST(SegmentPlanner, LaysTheSegmentsEndToEndAndDropsTheLastSegmentCountSamples) {
    const uint32_t seed = 31;
    ProgramState state = stateFor(2000, 50, 30);
    const Replay expected = replay(state, seed);
    MersenneRandomSource random(seed);
    RecordingFeedback feedback;
    const std::vector<PlannedSegment> planned = planSequence(state, random, feedback);

    const int32_t totalSamples = state.appState.totalSamples;
    const auto segmentCount = static_cast<int32_t>(planned.size());
    ASSERT_EQ(segmentCount, 14);
    ASSERT_EQ(expected.segments.size(), planned.size());
    ASSERT_EQ(state.sequenceBuffer.size(), static_cast<size_t>(totalSamples) + 1);
    for (int32_t k = 0; k < segmentCount; ++k) {
        SCOPED_TRACE(k);
        const std::vector<double>& segment = expected.segments[static_cast<size_t>(k)];
        const PlannedSegment& piece = planned[static_cast<size_t>(k)];
        EXPECT_EQ(piece.firstSample, expected.boundaries[static_cast<size_t>(k)] + k);
        const bool last = k == segmentCount - 1;
        EXPECT_EQ(piece.playedLength, last ? static_cast<int32_t>(segment.size()) - segmentCount
                                           : static_cast<int32_t>(segment.size()));
        EXPECT_EQ(piece.report.noteHz, expected.reports[static_cast<size_t>(k)].noteHz);
        EXPECT_EQ(piece.report.presetNumber, expected.reports[static_cast<size_t>(k)].presetNumber);
        ASSERT_TRUE(std::equal(segment.begin(), segment.begin() + piece.playedLength,
                               state.sequenceBuffer.begin() + piece.firstSample));
    }
    // Every played sample is written, and the final segment's sample n - N is the last one.
    const PlannedSegment& final = planned.back();
    EXPECT_EQ(final.firstSample + final.playedLength, totalSamples);
    const std::vector<double>& finalSegment = expected.segments.back();
    EXPECT_EQ(state.sequenceBuffer[static_cast<size_t>(totalSamples) - 1],
              finalSegment[finalSegment.size() - 1 - static_cast<size_t>(segmentCount)]);
    EXPECT_EQ(state.sequenceBuffer.back(), 0.0);
}

TEST(SegmentPlanner, NoSegmentsSettingSynthesisesOneSegmentOfTheWholeLength) {
    ProgramState state = stateFor(200, 0, 40);
    const Replay expected = replay(state, 5);
    MersenneRandomSource random(5);
    RecordingFeedback feedback;
    const std::vector<PlannedSegment> planned = planSequence(state, random, feedback);
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_EQ(planned[0].firstSample, 0);
    EXPECT_EQ(planned[0].playedLength, 8820);
    EXPECT_EQ(expected.segments[0].size(), 8821u); // its sample 8820 is dropped
}

TEST(SegmentPlanner, TrailingElementIsNeverWritten) {
    ProgramState state = stateFor(2000, 20, 40);
    MersenneRandomSource random(8);
    RecordingFeedback feedback;
    (void)planSequence(state, random, feedback);
    EXPECT_EQ(state.sequenceBuffer[88200], 0.0); // the buffer grew to reach it
    const double played = state.sequenceBuffer[44100];
    ASSERT_NE(played, 0.0);

    // A shorter planning keeps what the element held as a played sample.
    setDuration(state.settings, state.appState, 1000);
    (void)planSequence(state, random, feedback);
    ASSERT_EQ(state.sequenceBuffer.size(), 44101u);
    EXPECT_EQ(state.sequenceBuffer[44100], played);

    // Growing again makes the new trailing element 0.0.
    setDuration(state.settings, state.appState, 2000);
    (void)planSequence(state, random, feedback);
    EXPECT_EQ(state.sequenceBuffer[88200], 0.0);
}

// Segments are rendered longest first, their voices and filters side by side, and the one
// segment that crosses the end is rendered apart: the sequence still holds exactly the segments
// synthesised one at a time, whether the scratch keeps wave tables or computes every value where
// it is read. The seeds cover groups that end part full, a filtered segment left alone, and a
// filtered final segment.
TEST(SegmentPlanner, RenderingSideBySideChangesNoSample) {
    for (const bool keptTables : {true, false}) {
        SCOPED_TRACE(keptTables ? "kept tables" : "no kept tables");
        int32_t oddFilteredCounts = 0;
        int32_t filteredFinals = 0;
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(seed);
            ProgramState state = stateFor(1500, 60, 20);
            state.settings.filterOn = state.settings.distortOn = state.settings.metallicOn = 1;
            state.settings.chorusOn = state.settings.wobbleOn = 1;
            const Replay expected = replay(state, seed);
            MersenneRandomSource random(seed);
            RecordingFeedback feedback;
            SegmentScratch scratch =
                keptTables ? SegmentScratch() : SegmentScratch::withoutKeptTables();
            const std::vector<PlannedSegment> planned =
                planSequence(state, random, feedback, scratch);
            ASSERT_EQ(planned.size(), expected.segments.size());
            int32_t filtered = 0;
            for (size_t k = 0; k < planned.size(); ++k) {
                const PlannedSegment& piece = planned[k];
                filtered += piece.report.effects.filter ? 1 : 0;
                ASSERT_TRUE(std::equal(expected.segments[k].begin(),
                                       expected.segments[k].begin() + piece.playedLength,
                                       state.sequenceBuffer.begin() + piece.firstSample))
                    << "segment " << k;
            }
            oddFilteredCounts += filtered % 2;
            filteredFinals += planned.back().report.effects.filter ? 1 : 0;
        }
        EXPECT_GT(oddFilteredCounts, 0);
        EXPECT_GT(filteredFinals, 0);
    }
}

// A batch planned with one scratch, longer and shorter sequences mixed, gives exactly the
// sequences of plannings that each start from fresh scratch, and the scratch keeps its memory:
// the first planning of this batch has its longest segment, so the later ones never move it.
TEST(SegmentPlanner, ScratchKeptAcrossPlanningsChangesNothingAndKeepsItsMemory) {
    const int32_t durationsMs[] = {3000, 800, 3000, 1500, 3000};
    ProgramState kept = stateFor(3000, 20, 40);
    ProgramState fresh = kept;
    MersenneRandomSource keptRandom(77);
    MersenneRandomSource freshRandom(77);
    RecordingFeedback feedback;
    SegmentScratch scratch;
    const double* memory = nullptr;
    for (size_t k = 0; k < std::size(durationsMs); ++k) {
        SCOPED_TRACE(k);
        setDuration(kept.settings, kept.appState, durationsMs[k]);
        setDuration(fresh.settings, fresh.appState, durationsMs[k]);
        (void)planSequence(kept, keptRandom, feedback, scratch);
        (void)planSequence(fresh, freshRandom, feedback);
        EXPECT_EQ(kept.sequenceBuffer, fresh.sequenceBuffer);
        if (k >= 1) {
            EXPECT_EQ(scratch.segment.samples.data(), memory);
        }
        memory = scratch.segment.samples.data();
    }
}

} // namespace

} // namespace yammle
