// The setting commands: one operation per control whose value the user changes.
#include "core/SettingCommands.h"

#include "core/SequenceLength.h"

namespace yammle {

void setDuration(GeneratorSettings& settings, AppState& state, int32_t value) {
    // In Repeat mode the length stays that of the current sequence; setRepeat applies the slider's
    // value once the box is unticked.
    if (state.repeatMode != 0) {
        return;
    }
    setLengthFromDuration(settings, state, value);
}

int32_t setFreqFrom(GeneratorSettings& settings, int32_t value) {
    // A value above the upper limit stops at it: with freqToHz at 300, asking for 400 stores and
    // returns 300.
    settings.freqFromHz = value > settings.freqToHz ? settings.freqToHz : value;
    return settings.freqFromHz;
}

int32_t setFreqTo(GeneratorSettings& settings, int32_t value) {
    // The mirror case: with freqFromHz at 300, asking for 100 stores and returns 300.
    settings.freqToHz = value < settings.freqFromHz ? settings.freqFromHz : value;
    return settings.freqToHz;
}

void setSegmentCount(GeneratorSettings& settings, int32_t value) {
    // Stored as given, with no range check here; SETTING_TABLE holds the limits.
    settings.segmentCountSetting = value;
}

void setMinSegmentPercent(GeneratorSettings& settings, int32_t value) {
    settings.minSegmentPercent = value;
}

void setEnvelopeWidth(GeneratorSettings& settings, int32_t value) {
    settings.envelopeWidth = value;
}

void setChorusAmount(GeneratorSettings& settings, int32_t value) {
    settings.chorusAmount = value;
}

void setWobbleRate(GeneratorSettings& settings, int32_t value) {
    settings.wobbleRate = value;
}

void setEffect(GeneratorSettings& settings, EffectKind effect, int32_t ticked) {
    switch (effect) {
    case EffectKind::Distort:
        settings.distortOn = ticked;
        break;
    case EffectKind::Filter:
        settings.filterOn = ticked;
        break;
    case EffectKind::Metallic:
        settings.metallicOn = ticked;
        break;
    case EffectKind::Chorus:
        settings.chorusOn = ticked;
        break;
    case EffectKind::Wobble:
        settings.wobbleOn = ticked;
        break;
    }
}

int32_t setRepeat(GeneratorSettings& settings, AppState& state, int32_t ticked,
                  int32_t durationSliderValue) {
    // With no sequence to repeat, the mode is forced off and the length stays untouched, whatever
    // ticked says.
    if (state.hasSequence == 0) {
        state.repeatMode = 0;
        return 0;
    }
    if (ticked != 0) {
        state.repeatMode = 1;
        return 1;
    }
    state.repeatMode = 0;
    // Slider moves made during Repeat were ignored by setDuration, so durationMs may differ from
    // the slider; this brings both lengths back in line with it.
    setLengthFromDuration(settings, state, durationSliderValue);
    return 0;
}

} // namespace yammle
