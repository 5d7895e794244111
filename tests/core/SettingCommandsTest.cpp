/*
 * Runs the commands behind the controls on plain settings and state objects, without a window. The
 * frequency and repeat commands return the value that is really in effect, which can differ from
 * the one requested. Repeat mode links the commands: it can only be turned on once a sequence
 * exists, and while it is on the duration stays fixed. The remaining commands simply store what
 * they are given.
 */
#include "core/SettingCommands.h"

#include "core/SequenceLength.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

TEST(StartValues, MatchTheControlsStartPositions) {
    const GeneratorSettings settings;
    const AppState state;
    EXPECT_EQ(settings.durationMs, 2000);
    EXPECT_EQ(settings.freqFromHz, 60);
    EXPECT_EQ(settings.freqToHz, 450);
    EXPECT_EQ(settings.segmentCountSetting, 20);
    EXPECT_EQ(settings.minSegmentPercent, 40);
    EXPECT_EQ(settings.envelopeWidth, 35);
    EXPECT_EQ(settings.chorusAmount, 25);
    EXPECT_EQ(settings.wobbleRate, 23);
    EXPECT_EQ(settings.distortOn + settings.filterOn + settings.metallicOn + settings.chorusOn +
                  settings.wobbleOn,
              0);
    // The sample count has its own start value, so it must agree with the start duration: 2000 ms
    // is 88200 samples.
    EXPECT_EQ(state.totalSamples, samplesForDuration(settings.durationMs));
    EXPECT_EQ(state.repeatMode + state.hasSequence + state.playPosition, 0);
}

TEST(FrequencyCommands, KeepFromAtOrBelowTo) {
    GeneratorSettings settings;
    // A request beyond the other limit is cut to that limit, not refused: 500 becomes 450 because
    // the upper frequency is still 450. The other limit never moves to make room.
    EXPECT_EQ(setFreqFrom(settings, 500), 450);
    EXPECT_EQ(settings.freqFromHz, 450);
    EXPECT_EQ(setFreqFrom(settings, 450), 450); // equal is accepted
    EXPECT_EQ(setFreqFrom(settings, 100), 100);

    // The same rule from the other side: the lower frequency is now 100, so 50 is raised to 100.
    EXPECT_EQ(setFreqTo(settings, 50), 100);
    EXPECT_EQ(settings.freqToHz, 100);
    EXPECT_EQ(setFreqTo(settings, 100), 100);
    EXPECT_EQ(setFreqTo(settings, 750), 750);
    EXPECT_LE(settings.freqFromHz, settings.freqToHz);
}

TEST(RepeatCommand, RefusedBeforeAnythingWasPlayed) {
    GeneratorSettings settings;
    AppState state;
    // With hasSequence still 0 there is nothing to repeat, so the answer is 0 although 1 was asked
    // for.
    EXPECT_EQ(setRepeat(settings, state, 1, 2000), 0);
    EXPECT_EQ(state.repeatMode, 0);
}

TEST(RepeatCommand, DurationIgnoredWhileRepeatingAndTakenFromSliderAfter) {
    GeneratorSettings settings;
    AppState state;
    state.hasSequence = 1;
    EXPECT_EQ(setRepeat(settings, state, 1, 2000), 1);
    EXPECT_EQ(state.repeatMode, 1);

    // The call changes neither half of the length while repeating, so the sample count still fits
    // the sequence being repeated.
    setDuration(settings, state, 3000);
    EXPECT_EQ(settings.durationMs, 2000);
    EXPECT_EQ(state.totalSamples, 88200);

    // Turning repeat off applies the duration passed along, which catches up with changes ignored
    // meanwhile: 3000 ms is 132300 samples.
    EXPECT_EQ(setRepeat(settings, state, 0, 3000), 0);
    EXPECT_EQ(state.repeatMode, 0);
    EXPECT_EQ(settings.durationMs, 3000);
    EXPECT_EQ(state.totalSamples, 132300);

    setDuration(settings, state, 205);
    EXPECT_EQ(state.totalSamples, 9040);
}

TEST(PlainCommands, StoreTheirValue) {
    GeneratorSettings settings;
    setSegmentCount(settings, 0);
    setMinSegmentPercent(settings, 65);
    setEnvelopeWidth(settings, 3);
    setChorusAmount(settings, 90);
    setWobbleRate(settings, 80);
    EXPECT_EQ(settings.segmentCountSetting, 0);
    EXPECT_EQ(settings.minSegmentPercent, 65);
    EXPECT_EQ(settings.envelopeWidth, 3);
    EXPECT_EQ(settings.chorusAmount, 90);
    EXPECT_EQ(settings.wobbleRate, 80);

    // Pairs each effect with the field it must switch, so a command wired to the wrong field fails
    // here.
    const std::pair<EffectKind, int32_t GeneratorSettings::*> effects[] = {
        {EffectKind::Distort, &GeneratorSettings::distortOn},
        {EffectKind::Filter, &GeneratorSettings::filterOn},
        {EffectKind::Metallic, &GeneratorSettings::metallicOn},
        {EffectKind::Chorus, &GeneratorSettings::chorusOn},
        {EffectKind::Wobble, &GeneratorSettings::wobbleOn},
    };
    for (const auto& [kind, field] : effects) {
        setEffect(settings, kind, 1);
        EXPECT_EQ(settings.*field, 1);
        setEffect(settings, kind, 0);
        EXPECT_EQ(settings.*field, 0);
    }
}

} // namespace

} // namespace yammle
