// The ten vowel presets and the per-segment choice of preset, change point and glide steps.
#include "synth/VowelPreset.h"

#include <array>

namespace yammle {

namespace {
// Start values, gains and total glide of the three formants of one vowel, in Hz and percent.
struct VowelPreset {
    double f1Hz, f2Hz, f3Hz;
    double bw1Hz, bw2Hz, bw3Hz;
    int32_t gain1Percent, gain2Percent, gain3Percent;
    double f1OffsetHz, f2OffsetHz, f3OffsetHz;
    double bw1OffsetHz, bw2OffsetHz, bw3OffsetHz;
};

// Rows in preset order 1..10: start f1 f2 f3, bandwidths, gains, then the six offsets.
constexpr std::array<VowelPreset, 10> PRESETS = {{
    {400, 910, 2360, 30, 40, 60, 100, 100, 100, 240, 900, 300, 30, 0, 40},
    {620, 1660, 2430, 70, 150, 320, 100, 100, 100, 30, 170, 40, 0, 0, 0},
    {540, 1100, 2300, 80, 70, 70, 100, 100, 100, -90, -200, 0, 0, 0, 0},
    {290, 2025, 2875, 63, 40, 145, 100, 100, 100, 0, 0, 0, 0, 0, 0},
    {750, 1400, 2500, 130, 120, 80, 100, 100, 100, -300, -450, -200, -30, -20, -10},
    {550, 750, 2500, 100, 100, 70, 100, 100, 100, -150, 1050, 0, -50, -10, 30},
    {700, 900, 2500, 130, 120, 80, 100, 100, 100, -200, 400, -800, -60, -20, 10},
    {300, 870, 2250, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0},
    {350, 1250, 2200, 65, 110, 140, 100, 86, 61, 500, 400, 800, 0, 0, 0},
    {700, 1430, 2450, 37, 61, 89, 100, 100, 100, 0, 0, 0, 0, 0, 0},
}};

// The preset number for each value 1..10 of the preset draw.
constexpr std::array<int32_t, 10> PRESET_FOR_DRAW = {4, 10, 7, 3, 9, 2, 6, 8, 5, 1};

// Draws the change point: 20 to 80 percent of n.
int32_t drawChangePoint(int32_t n, RandomSource& random) {
    const int32_t changePercent = randomRange(random, 20, 80);
    return static_cast<int32_t>((changePercent / 100.0) * n);
}

void loadVowelPreset(int32_t presetNumber, FormantState& formants) {
    formants.presetNumber = presetNumber;
    const int32_t stepCount = formants.changePoint / GLIDE_STEP_SAMPLES;
    const VowelPreset& preset = PRESETS.at(static_cast<size_t>(presetNumber - 1));

    formants.f1Hz = preset.f1Hz;
    formants.f2Hz = preset.f2Hz;
    formants.f3Hz = preset.f3Hz;
    formants.bw1Hz = preset.bw1Hz;
    formants.bw2Hz = preset.bw2Hz;
    formants.bw3Hz = preset.bw3Hz;
    formants.gain1Percent = preset.gain1Percent;
    formants.gain2Percent = preset.gain2Percent;
    formants.gain3Percent = preset.gain3Percent;

    // Without a glide step (change point below 220) the steps are never applied; zero keeps
    // them finite.
    const auto step = [stepCount](double offsetHz) {
        return stepCount == 0 ? 0.0 : offsetHz / stepCount;
    };
    formants.f1StepHz = step(preset.f1OffsetHz);
    formants.f2StepHz = step(preset.f2OffsetHz);
    formants.f3StepHz = step(preset.f3OffsetHz);
    formants.bw1StepHz = step(preset.bw1OffsetHz);
    formants.bw2StepHz = step(preset.bw2OffsetHz);
    formants.bw3StepHz = step(preset.bw3OffsetHz);
}
} // namespace

void chooseVowelPreset(int32_t n, FormantState& formants, RandomSource& random) {
    formants.changePoint = drawChangePoint(n, random);
    const int32_t presetDraw = randomRange(random, 1, 10);
    loadVowelPreset(PRESET_FOR_DRAW.at(static_cast<size_t>(presetDraw - 1)), formants);
}

void chooseChangePoint(int32_t n, int32_t presetNumber, FormantState& formants,
                       RandomSource& random) {
    formants.changePoint = drawChangePoint(n, random);
    loadVowelPreset(presetNumber, formants);
}

} // namespace yammle
