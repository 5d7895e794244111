// Tests of the vowel choice: change point, glide step count, the draw-to-preset map and the
// preset table checked against the values each glide reaches.
#include "synth/VowelPreset.h"

#include "support/ReplayRandomSource.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// r values of the preset draw RandomRange(1, 10) for d = 1..10, and the draw that gives d = 10.
constexpr int32_t drawForPresetIndex(int32_t d) {
    return (d - 1) * 10 + 5;
}
constexpr int32_t PRESET_1_DRAW = 100;

TEST(VowelPresetTest, ChangePointAndStepCount) {
    struct Case {
        int32_t n;
        int32_t changeDraw; // r of RandomRange(20, 80)
        int32_t changePoint;
        int32_t stepCount;
    };
    const Case cases[] = {
        {1000, 0, 200, 0},     // 20 %: no glide step
        {1000, 100, 800, 3},   // 80 %: steps on 220, 440 and 660
        {10000, 61, 5699, 25}, // 57 % of 10000 is just below 5700 in floating point
        {44100, 50, 22050, 100}, {1100, 0, 220, 1}, // the change point falls on the one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " draw " << c.changeDraw);
        ReplayRandomSource random({c.changeDraw, PRESET_1_DRAW});
        FormantState formants;
        chooseVowelPreset(c.n, formants, random);
        EXPECT_TRUE(random.allDrawsUsed());
        EXPECT_EQ(formants.changePoint, c.changePoint);
        EXPECT_EQ(formants.presetNumber, 1);
        // Preset 1 moves f1 by +240 Hz and bw2 by 0 Hz over the glide.
        if (c.stepCount == 0) {
            EXPECT_TRUE(std::isfinite(formants.f1StepHz));
        } else {
            EXPECT_DOUBLE_EQ(formants.f1StepHz, 240.0 / c.stepCount);
        }
        EXPECT_EQ(formants.bw2StepHz, 0.0);
    }
}

// Each row: the preset draw d, the preset it selects, its start values and gains, and the
// values reached after the last glide step.
struct PresetRow {
    int32_t d;
    int32_t presetNumber;
    std::array<double, 6> start; // f1 f2 f3 bw1 bw2 bw3
    std::array<int32_t, 3> gains;
    std::array<double, 6> reached;
};

constexpr PresetRow PRESET_ROWS[] = {
    {10, 1, {400, 910, 2360, 30, 40, 60}, {100, 100, 100}, {640, 1810, 2660, 60, 40, 100}},
    {6, 2, {620, 1660, 2430, 70, 150, 320}, {100, 100, 100}, {650, 1830, 2470, 70, 150, 320}},
    {4, 3, {540, 1100, 2300, 80, 70, 70}, {100, 100, 100}, {450, 900, 2300, 80, 70, 70}},
    {1, 4, {290, 2025, 2875, 63, 40, 145}, {100, 100, 100}, {290, 2025, 2875, 63, 40, 145}},
    {9, 5, {750, 1400, 2500, 130, 120, 80}, {100, 100, 100}, {450, 950, 2300, 100, 100, 70}},
    {7, 6, {550, 750, 2500, 100, 100, 70}, {100, 100, 100}, {400, 1800, 2500, 50, 90, 100}},
    {3, 7, {700, 900, 2500, 130, 120, 80}, {100, 100, 100}, {500, 1300, 1700, 70, 100, 90}},
    {8, 8, {300, 870, 2250, 100, 100, 100}, {100, 100, 100}, {300, 870, 2250, 100, 100, 100}},
    {5, 9, {350, 1250, 2200, 65, 110, 140}, {100, 86, 61}, {850, 1650, 3000, 65, 110, 140}},
    {2, 10, {700, 1430, 2450, 37, 61, 89}, {100, 100, 100}, {700, 1430, 2450, 37, 61, 89}},
};

std::array<double, 6> formantValues(const FormantState& f) {
    return {f.f1Hz, f.f2Hz, f.f3Hz, f.bw1Hz, f.bw2Hz, f.bw3Hz};
}

TEST(VowelPresetTest, EveryPresetStartsAndGlidesToItsTableValues) {
    for (const PresetRow& row : PRESET_ROWS) {
        SCOPED_TRACE(testing::Message() << "d " << row.d);
        // n 44100 and a change draw of 50: change point 22050, 100 glide steps. The stale
        // values must all be overwritten.
        FormantState formants{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 7, 7, 7, 7};
        ReplayRandomSource random({50, drawForPresetIndex(row.d)});
        chooseVowelPreset(44100, formants, random);
        EXPECT_EQ(formants.presetNumber, row.presetNumber);
        EXPECT_EQ(formantValues(formants), row.start);
        EXPECT_EQ((std::array{formants.gain1Percent, formants.gain2Percent, formants.gain3Percent}),
                  row.gains);

        for (int32_t step = 0; step < 100; ++step) {
            formants.f1Hz += formants.f1StepHz;
            formants.f2Hz += formants.f2StepHz;
            formants.f3Hz += formants.f3StepHz;
            formants.bw1Hz += formants.bw1StepHz;
            formants.bw2Hz += formants.bw2StepHz;
            formants.bw3Hz += formants.bw3StepHz;
        }
        const std::array<double, 6> reached = formantValues(formants);
        for (size_t k = 0; k < reached.size(); ++k) {
            EXPECT_NEAR(reached[k], row.reached[k], 1e-9) << "value " << k;
        }
    }
}

} // namespace

} // namespace yammle
