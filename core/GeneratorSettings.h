// The user's settings: everything the window's sliders and check boxes adjust.
#pragma once

#include <cstdint>

namespace yammle {

// The five segment effects, named like their check boxes.
enum class EffectKind { Distort, Filter, Metallic, Chorus, Wobble };

struct GeneratorSettings {
    // The start values; the ranges are in the setting table (core/SettingTable.h).
    int32_t durationMs = 2000;        // length of a new sequence and of a playback
    int32_t freqFromHz = 60;          // lower end of the pitch range
    int32_t freqToHz = 450;           // upper end; never below freqFromHz
    int32_t segmentCountSetting = 20; // the Num Of Sgmts setting
    int32_t minSegmentPercent = 40;   // the Min Sgmt Length setting
    int32_t envelopeWidth = 35;       // the Env setting
    int32_t distortOn = 0;            // 0 or 1: the effect may be applied to segments
    int32_t filterOn = 0;
    int32_t metallicOn = 0;
    int32_t chorusOn = 0;
    int32_t wobbleOn = 0;
    int32_t chorusAmount = 25; // upper limit of the chorus parameters
    int32_t wobbleRate = 23;   // tremolo rate: wobbleRate² / 100 Hz
};

} // namespace yammle
