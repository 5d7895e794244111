// Tests of the effect chain's seam: the parameters drawn from a replayed draw list.
#include "support/ReplayRandomSource.h"
#include "synth/EffectChain.h"

#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Switches each effect's permission on or off and leaves every other setting at its default, so
// the expected wobble value 23 and envelope width 35 below rest on those defaults.
GeneratorSettings allowing(bool wobble, bool chorus, bool metallic, bool filter, bool distort) {
    GeneratorSettings settings;
    settings.wobbleOn = wobble ? 1 : 0;
    settings.chorusOn = chorus ? 1 : 0;
    settings.metallicOn = metallic ? 1 : 0;
    settings.filterOn = filter ? 1 : 0;
    settings.distortOn = distort ? 1 : 0;
    return settings;
}

// Gates open on draws of 24 for wobble and metallic and 33 for the filter; 25 and 34 keep them
// shut. An effect that isn't allowed takes no draw, and a shut gate takes only its own.
TEST(EffectParametersTest, DrawsBecomeParametersInTableOrder) {
    struct Case {
        const char* name;
        GeneratorSettings settings;
        // Consumed strictly in order, so one extra or missing draw shifts the meaning of all that
        // follow.
        std::vector<int32_t> draws;
        EffectChainParameters expected;
    };
    // Wobble rate and envelope width pass through without a draw, as 80 and 3. Chorus amount caps
    // its draws: three 100s give 90 ms, 90 % and 9.0 Hz.
    GeneratorSettings wide = allowing(true, true, false, true, false);
    wide.chorusAmount = 90;
    wide.wobbleRate = 80;
    wide.envelopeWidth = 3;
    const Case cases[] = {
        {"nothing allowed", allowing(false, false, false, false, false), {}, {}},
        {"every gate shut", allowing(true, true, true, true, true), {25, 25, 25, 34, 34}, {}},
        {"every gate open",
         allowing(true, true, true, true, true),
         // wobble gate; chorus gate, rate, depth, delay; metallic gate, gains, delays;
         // filter gate, mode, cutoff, resonance; distort gate, shape
         {24, 0, 10, 50, 90, 24, 60, 20, 30, 70, 33, 100, 40, 70, 0, 100},
         {WobbleParameters{23}, ChorusParameters{23, 15, 0.7, 100},
          MetallicParameters{0.8, 0.6, 220, 1870},
          FilterParameters{FilterMode::BandPass, 3000, 0.71}, DistortParameters{2}, 35}},
        {"only distort opens",
         allowing(false, false, true, false, true),
         {25, 0, 0},
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, DistortParameters{1}, 35}},
        {"widest chorus, low-pass",
         wide,
         {0, 0, 100, 100, 100, 0, 0, 100, 0},
         {WobbleParameters{80}, ChorusParameters{90, 90, 9.0, 100}, std::nullopt,
          FilterParameters{FilterMode::LowPass, 350, 0.01}, std::nullopt, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayRandomSource drawRandom(c.draws);
        EXPECT_EQ(drawEffectChain(c.settings, drawRandom), c.expected);
        // Catches leftover draws, which matching parameters alone would not reveal.
        EXPECT_TRUE(drawRandom.allDrawsUsed());
    }
}

} // namespace

} // namespace yammle
