// The user's settings: everything the window's sliders and check boxes adjust.
#pragma once

#include <cstdint>

namespace yammle {

// The five segment effects, named like their check boxes.
enum class EffectKind { Distort, Filter, Metallic, Chorus, Wobble };

struct GeneratorSettings {
    int32_t durationMs = 2000;        // 200..8000, length of a new sequence and of a playback
    int32_t freqFromHz = 60;          // 30..750, lower end of the pitch range
    int32_t freqToHz = 450;           // 30..750, upper end; never below freqFromHz
    int32_t segmentCountSetting = 20; // 0..100, the Num Of Sgmts setting
    int32_t minSegmentPercent = 40;   // 14..65, the Min Sgmt Length setting
    int32_t envelopeWidth = 35;       // 3..65, the Env setting
    int32_t distortOn = 0;            // 0 or 1: the effect may be applied to segments
    int32_t filterOn = 0;
    int32_t metallicOn = 0;
    int32_t chorusOn = 0;
    int32_t wobbleOn = 0;
    int32_t chorusAmount = 25; // 10..90, upper limit of the chorus parameters
    int32_t wobbleRate = 23;   // 10..80, tremolo rate: wobbleRate² / 100 Hz
};

} // namespace yammle
