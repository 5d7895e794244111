/*
 * Runs whole boundary searches on scripted or seeded draws and checks both the accepted plan and
 * the state the search leaves behind. Each test builds a Planning, passes its search a random
 * source and a feedback recorder, and then compares boundaries, attempt numbers, notifications or
 * buffer contents. Scripted draws make the exact order of notifications predictable, while the
 * long search is checked by how many draws had been made at each notification. The search may
 * change the settings, app state and buffer it works on, so two runs that are to be compared need
 * a Planning each.
 */
#include "sequence/BoundarySearch.h"

#include "RecordingFeedback.h"
#include "core/SettingCommands.h"
#include "sequence/PlannerArithmetic.h"
#include "support/ReplayRandomSource.h"
#include "support/StandardRandomSource.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace yammle {

namespace {

using Calls = std::vector<std::string>;

// Owns the state that a search reads and modifies, so a test can run several searches on it and
// look at what each left behind.
struct Planning {
    GeneratorSettings settings;
    AppState appState;
    // Starts with a single element, so the sizes the tests expect afterwards come from the search
    // itself.
    SequenceBuffer sequenceBuffer = SequenceBuffer(1, 0.0);

    // A length in samples is 44.1 times the milliseconds: 2000 ms give 88200 samples, 8000 ms give
    // 352800.
    Planning(int32_t durationMs, int32_t segmentSetting, int32_t minPercent) {
        setDuration(settings, appState, durationMs);
        settings.segmentCountSetting = segmentSetting;
        settings.minSegmentPercent = minPercent;
    }

    BoundarySearchResult search(RandomSource& random, PlannerFeedback& feedback) {
        return searchBoundaries(settings, appState, sequenceBuffer, random, feedback);
    }
};

TEST(BoundarySearch, StartValuesAcceptTheFirstAttemptThatPasses) {
    // These settings give five segments, hence four draws per attempt. An even segment has 17640
    // samples, and 40 percent of that makes the minimum 7056.
    Planning planning(2000, 20, 40);
    // Attempt 1 puts two boundaries on one position; attempt 2 spaces four evenly.
    ReplayRandomSource random({10, 10, 50, 90, 80, 20, 60, 40});
    RecordingFeedback feedback;
    const BoundarySearchResult result = planning.search(random, feedback);

    // Four draws belong to the failed attempt and four to the accepted one. Ending an attempt
    // early at the repeated 10 would leave draws over and shift the second attempt.
    EXPECT_TRUE(random.allDrawsUsed());
    EXPECT_EQ(result.attempts, 2);
    EXPECT_EQ(result.boundaries, (std::vector<int32_t>{0, 17640, 35280, 52920, 70560, 88200}));
    // The searching status follows the first poll and is not repeated for attempt 2, so the order
    // of the notifications matters as well as their number.
    EXPECT_EQ(feedback.calls,
              (Calls{"attempt 1", "poll", "criteria searching", "attempt 2", "poll"}));
    // The buffer holds one element more than the sequence has samples.
    EXPECT_EQ(planning.sequenceBuffer.size(), 88201u);
    EXPECT_EQ(planning.appState.totalSamples, 88200);
    EXPECT_EQ(planning.settings.durationMs, 2000);
}

TEST(BoundarySearch, NoSegmentsSettingGivesOneSegmentWithoutDraws) {
    Planning planning(8000, 0, 65);
    ReplayRandomSource random({});
    RecordingFeedback feedback;
    const BoundarySearchResult result = planning.search(random, feedback);
    EXPECT_EQ(result.boundaries, (std::vector<int32_t>{0, 352800}));
    EXPECT_EQ(feedback.calls, (Calls{"attempt 1", "poll", "criteria searching"}));
}

// With one segment the first attempt passes, so both searches are equally short and the second
// must report the searching status anew instead of relying on the first.
TEST(BoundarySearch, EveryPlanningClearsTheStatusAgain) {
    Planning planning(2000, 0, 40);
    ReplayRandomSource random({});
    RecordingFeedback feedback;
    (void)planning.search(random, feedback);
    (void)planning.search(random, feedback);
    EXPECT_EQ(feedback.calls, (Calls{"attempt 1", "poll", "criteria searching", "attempt 1", "poll",
                                     "criteria searching"}));
}

TEST(BoundarySearch, SequenceBufferKeepsItsValuesAndZeroesNewElements) {
    Planning planning(200, 0, 40); // 8820 samples
    // Longer than needed and filled with a value other than zero, so that kept elements can be
    // told from newly added ones.
    planning.sequenceBuffer.assign(10000, 0.25);
    ReplayRandomSource random({});
    RecordingFeedback feedback;
    (void)planning.search(random, feedback);
    ASSERT_EQ(planning.sequenceBuffer.size(), 8821u);
    EXPECT_EQ(planning.sequenceBuffer[8820], 0.25); // the trailing element keeps its value

    setDuration(planning.settings, planning.appState, 300); // 13230 samples
    (void)planning.search(random, feedback);
    ASSERT_EQ(planning.sequenceBuffer.size(), 13231u);
    EXPECT_EQ(planning.sequenceBuffer[8820], 0.25);
    // Elements 8821 to 9999 held 0.25 before the buffer shrank. Growing again must give zeroes
    // there, not the old values.
    EXPECT_TRUE(std::all_of(planning.sequenceBuffer.begin() + 8821, planning.sequenceBuffer.end(),
                            [](double sample) { return sample == 0.0; }));
}

// 8000 ms with Num Of Sgmts 100 cannot pass before shortening: 116 boundaries fall on at most
// 101 positions, and after the first shortenings still 110, 105 and 99 of them, each of the
// latter needing a position of its own among the 99 that lie inside the sequence.
class CountingFeedback final : public PlannerFeedback {
  public:
    // Keeps references, not copies, so the app state and the random source must outlive this
    // object.
    CountingFeedback(const AppState& appState, const CountingRandomSource& random)
        : appState(appState), random(random) {}

    void showAttempt(int32_t attempt) override {
        ++attemptCalls;
        highestAttempt = std::max(highestAttempt, attempt);
    }
    void showCriteria(CriteriaStatus status) override {
        statuses.push_back(status);
        // The draw count at the moment of the call shows whether the status came before or after
        // an attempt's draws.
        statusDraws.push_back(random.drawsMade());
    }
    void showDuration(int32_t durationMs) override {
        durations.push_back(durationMs);
        // Reads the live app state during the call, so the new length must already be stored when
        // the duration is reported.
        lengths.push_back(appState.totalSamples);
        shorteningDraws.push_back(random.drawsMade());
    }
    void betweenAttempts() override { ++pollCalls; }

    const AppState& appState;
    const CountingRandomSource& random;
    int32_t attemptCalls = 0, pollCalls = 0, highestAttempt = 0;
    std::vector<CriteriaStatus> statuses;
    std::vector<size_t> statusDraws;
    std::vector<int32_t> durations, lengths;
    std::vector<size_t> shorteningDraws;
};

TEST(BoundarySearch, LongestSequenceWithMostSegmentsShortensEveryThreeThousandAttempts) {
    Planning planning(8000, 100, 65);
    // More than the 352801 elements the full length needs. Shortening then never has to add
    // elements, which the check of the last element relies on.
    planning.sequenceBuffer.assign(400000, 0.5);
    MersenneRandomSource seeded(2024);
    CountingRandomSource random(seeded);
    CountingFeedback feedback(planning.appState, random);
    const BoundarySearchResult result = planning.search(random, feedback);

    // Progress stops at 20000; the message comes once, at attempt 20001.
    EXPECT_EQ(feedback.attemptCalls, 20000);
    EXPECT_EQ(feedback.pollCalls, 20000);
    EXPECT_EQ(feedback.highestAttempt, 20000);
    EXPECT_EQ(feedback.statuses,
              (std::vector<CriteriaStatus>{CriteriaStatus::Searching, CriteriaStatus::Unmet}));
    ASSERT_EQ(feedback.statusDraws.size(), 2u);
    // Zero draws means that the searching status is reported before the first attempt draws
    // anything.
    EXPECT_EQ(feedback.statusDraws[0], 0u);
    EXPECT_EQ(feedback.statusDraws[1], 20000u * 116);

    // Shortenings at attempts 23000, 26000, 29000, ... before that attempt's draws, so the
    // draws between two of them tell the segment count in force: N 111, 106 and 100.
    ASSERT_GE(feedback.durations.size(), 4u);
    // Each shortening keeps 95 percent of the duration: 8000 to 7600, 7220 and 6859 ms. The last
    // is 302481.9 samples, rounded to 302482.
    EXPECT_EQ(std::vector<int32_t>(feedback.durations.begin(), feedback.durations.begin() + 3),
              (std::vector<int32_t>{7600, 7220, 6859}));
    EXPECT_EQ(std::vector<int32_t>(feedback.lengths.begin(), feedback.lengths.begin() + 3),
              (std::vector<int32_t>{335160, 318402, 302482}));
    // Attempts 1 to 22999 made 116 draws each, and attempt 23000 had not drawn yet when the
    // duration was reported.
    EXPECT_EQ(feedback.shorteningDraws[0], 22999u * 116);
    EXPECT_EQ(feedback.shorteningDraws[1] - feedback.shorteningDraws[0], 3000u * 110);
    EXPECT_EQ(feedback.shorteningDraws[2] - feedback.shorteningDraws[1], 3000u * 105);
    EXPECT_EQ(feedback.shorteningDraws[3] - feedback.shorteningDraws[2], 3000u * 99);

    // The accepted attempt comes after the last shortening, within 3000 attempts.
    const auto shortenings = static_cast<int32_t>(feedback.durations.size());
    // Shortening k happens at attempt 20000 + 3000k. After four, for example, the accepted attempt
    // lies from 32000 to 34999.
    EXPECT_GE(result.attempts, 20000 + 3000 * shortenings);
    EXPECT_LT(result.attempts, 20000 + 3000 * (shortenings + 1));

    // The run leaves the shortened length behind, and the accepted plan fits it.
    const int32_t totalSamples = planning.appState.totalSamples;
    EXPECT_EQ(totalSamples, feedback.lengths.back());
    EXPECT_EQ(planning.settings.durationMs, feedback.durations.back());
    EXPECT_EQ(planning.sequenceBuffer.size(), static_cast<size_t>(totalSamples) + 1);
    EXPECT_EQ(planning.sequenceBuffer.back(), 0.5);
    // The segment count and the minimum are worked out again from the final length, since both
    // depend on it and the starting values no longer apply.
    const int32_t segmentCount = segmentCountFor(totalSamples, 100);
    const int32_t minimum = minSegmentSamplesFor(totalSamples, segmentCount, 65);
    ASSERT_EQ(result.boundaries.size(), static_cast<size_t>(segmentCount) + 1);
    EXPECT_EQ(result.boundaries.front(), 0);
    EXPECT_EQ(result.boundaries.back(), totalSamples);
    for (size_t m = 1; m < result.boundaries.size(); ++m) {
        EXPECT_GE(result.boundaries[m] - result.boundaries[m - 1], minimum) << m;
    }
}

TEST(BoundarySearch, SameSeedGivesTheSamePlan) {
    Planning first(2000, 100, 40), second(2000, 100, 40);
    MersenneRandomSource firstRandom(99), secondRandom(99);
    RecordingFeedback firstFeedback, secondFeedback;
    const BoundarySearchResult a = first.search(firstRandom, firstFeedback);
    const BoundarySearchResult b = second.search(secondRandom, secondFeedback);
    EXPECT_EQ(a.boundaries, b.boundaries);
    EXPECT_EQ(a.attempts, b.attempts);
    // Equal next draws show that both searches also used up the same number of random values,
    // which equal plans alone would not prove.
    EXPECT_EQ(firstRandom.draw(), secondRandom.draw());
}

// The plans of the block-wise generator are those of std::mt19937 drawn one output at a time,
// and the next draw after the search is the same too.
TEST(BoundarySearch, PlansAreThoseOfTheStandardGenerator) {
    struct Case {
        int32_t durationMs, segmentSetting, minPercent;
        uint32_t seed;
    };
    // The cases range from short to long sequences and few to many segments, with the smallest and
    // largest 32-bit seeds among them.
    const Case cases[] = {
        {2000, 20, 40, 0},  {2000, 20, 40, 5}, {8000, 20, 40, 5},      {8000, 20, 40, 4294967295u},
        {8000, 100, 40, 1}, {500, 60, 65, 77}, {8000, 60, 50, 371965}, // a rejected output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.durationMs << " ms, " << c.segmentSetting << ", "
                                        << c.minPercent << " %, seed " << c.seed);
        Planning planning(c.durationMs, c.segmentSetting, c.minPercent);
        // A second Planning is needed because the first search can shorten its duration, which
        // would give the reference search a different start.
        Planning referencePlanning(c.durationMs, c.segmentSetting, c.minPercent);
        MersenneRandomSource random(c.seed);
        StandardRandomSource reference(c.seed);
        RecordingFeedback feedback, referenceFeedback;
        const BoundarySearchResult result = planning.search(random, feedback);
        const BoundarySearchResult expected =
            referencePlanning.search(reference, referenceFeedback);
        EXPECT_EQ(result.boundaries, expected.boundaries);
        EXPECT_EQ(result.attempts, expected.attempts);
        // The notifications are compared too, so both searches must report the same progress on
        // the way to the plan.
        EXPECT_EQ(feedback.calls, referenceFeedback.calls);
        EXPECT_EQ(random.draw(), reference.draw());
    }
}

} // namespace

} // namespace yammle
