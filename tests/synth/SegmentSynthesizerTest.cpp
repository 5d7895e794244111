// Tests of segment synthesis: note choice, the source wave, the glide, the draws of the effect
// chain, the peak, and the whole segment against an independent reference.
#include "synth/SegmentSynthesizer.h"

#include "core/Constants.h"
#include "support/EveryVectorTarget.h"
#include "support/ReplayRandomSource.h"
#include "synth/Chorus.h"
#include "synth/Distort.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Metallic.h"
#include "synth/Normalize.h"
#include "synth/NoteTable.h"
#include "synth/SourceWave.h"
#include "synth/Wobble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The draw is a percentage, not the preset's number: a draw of 45 gives 1 + trunc(10 × 0.45) = 5,
// which is preset 9, and 65 gives 7, which is preset 6.
constexpr int32_t PRESET_1_DRAW = 100; // RandomRange(1, 10) = 10, preset 1

// Relies on the default settings leaving all five effects off; EffectsOffMakeExactlyThreeDraws
// fails if a default changes.
GeneratorSettings effectsOff() {
    return GeneratorSettings{};
}

// A flag of 1 merely allows its effect. Each allowed effect still draws a gate, which decides
// segment by segment whether it runs.
GeneratorSettings effectsAllowed() {
    GeneratorSettings settings;
    settings.wobbleOn = settings.chorusOn = settings.metallicOn = 1;
    settings.filterOn = settings.distortOn = 1;
    return settings;
}

// The largest magnitude, whatever its sign; an empty span gives 0.
double peakOf(std::span<const double> samples) {
    double peak = 0.0;
    for (const double x : samples) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

TEST(NoteChoiceTest, NearestNoteTakesTheLowerOnATie) {
    struct Case {
        int32_t frequencyHz;
        int32_t index;
    };
    // The tie is 208 Hz: it lies 12 Hz above note 13 (196 Hz) and equally far below note 14, so it
    // takes 13, while 209 Hz takes 14. A frequency under note 0's 61.73 Hz still gives index 0.
    const Case cases[] = {{30, 0}, {60, 0}, {208, 13}, {209, 14}, {440, 22}, {450, 22}, {750, 27}};
    for (const Case& c : cases) {
        EXPECT_EQ(nearestNoteIndex(c.frequencyHz), c.index) << c.frequencyHz << " Hz";
    }
}

TEST(NoteChoiceTest, NoteIsDrawnBetweenTheNearestNotes) {
    struct Case {
        int32_t freqFromHz, freqToHz;
        int32_t noteDraw;
        double noteHz;
    };
    // The range 60 to 450 Hz spans notes 0 to 22, which is 23 choices. A draw of 100 would give 23
    // and is held to 22, 440 Hz. With both ends at 440 Hz there is one choice, yet the draw is
    // still consumed. From 208 Hz the tie goes down, so the note can lie below the requested
    // frequency.
    const Case cases[] = {
        {60, 450, 0, 61.73},  {60, 450, 100, 440.0},
        {60, 450, 50, 164.8}, // 0 + trunc(23 × 0.5) = 11
        {440, 440, 0, 440.0}, {440, 440, 100, 440.0},
        {208, 750, 0, 196.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.freqFromHz << ".." << c.freqToHz << " draw " << c.noteDraw);
        GeneratorSettings settings = effectsOff();
        settings.freqFromHz = c.freqFromHz;
        settings.freqToHz = c.freqToHz;
        // The voice draws in a fixed order: note, change point, preset. The scripted values mean
        // something else if that order changes.
        ReplayRandomSource random({c.noteDraw, 50, PRESET_1_DRAW});
        FormantState formants;
        SegmentBuffer segment;
        const SegmentReport report = synthesizeSegment(2000, settings, formants, segment, random);
        EXPECT_EQ(report.noteHz, c.noteHz);
        EXPECT_EQ(report.presetNumber, 1);
    }
}

// The warp jumps by half a cycle at 0.5, from 0.35 × sin(0.5) = 0.1678 to 0.6678, so both sides of
// the jump are checked.
TEST(SourceWaveTest, WarpedPhaseAndWrapOnlyAboveOne) {
    EXPECT_EQ(shapePhase(0.0), 0.0);
    EXPECT_NEAR(shapePhase(std::nextafter(0.5, 0.0)), 0.16780, 1e-5);
    EXPECT_NEAR(shapePhase(0.5), 0.66780, 1e-5);
    EXPECT_EQ(shapePhase(1.0), 0.5);

    // Quarter-cycle steps: phases 0, 0.25, 0.5, 0.75, then exactly 1.0, used as it is, and only
    // then 1.25 wraps to 0.25.
    std::vector<double> samples(6);
    // The scalar path is named because the exact comparisons below are with std::sin, whose last
    // bit the vector path may not share.
    fillSourceWave(samples, 0.25, MathPath::Scalar);
    EXPECT_EQ(samples[0], 0.0);
    EXPECT_NEAR(samples[2], -0.8696, 1e-4);
    // The sine of the rounded π is tiny but not zero, so the expected value is computed. Had the
    // phase wrapped at exactly 1.0, this sample would be sin(0) = 0 and the check would fail.
    EXPECT_EQ(samples[4], std::sin(TWO_PI * 0.5));
    EXPECT_EQ(samples[5], samples[1]);
}

TEST(GlideTest, FormantsEndAtTheirTargetAfterExactlyTheGlideSteps) {
    struct Case {
        int32_t n;
        int32_t changeDraw;
        double f1Hz; // preset 1 starts at 400 Hz and glides by +240 Hz
    };
    // The change point is a drawn 20 to 80 % of n, and the glide moves on each multiple of 220 up
    // to and including it. For n = 10000, a draw of 61 gives 20 + trunc(61 × 0.61) = 57 %; the
    // product truncates to 5699 rather than 5700, and 5699 / 220 leaves 25 steps.
    const Case cases[] = {
        {1000, 0, 400.0},   // change point 200: no step
        {1000, 100, 640.0}, // change point 800: three steps
        {1100, 0, 640.0},   // change point 220: one step, on the change point itself
        {10000, 61, 640.0}, // change point 5699: 25 steps
        {2000, 20, 640.0},  // change point 640 (32 %): two steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " draw " << c.changeDraw);
        ReplayRandomSource random({0, c.changeDraw, PRESET_1_DRAW});
        // Fresh formants for each case, so no case starts from where the previous glide ended.
        FormantState formants;
        SegmentBuffer segment;
        (void)synthesizeSegment(c.n, effectsOff(), formants, segment, random);
        // The whole offset is split over the steps, so the end value does not depend on their
        // number. The tolerance covers the rounding of repeated additions.
        EXPECT_NEAR(formants.f1Hz, c.f1Hz, 1e-9);
        EXPECT_NEAR(formants.f2Hz, c.f1Hz == 400.0 ? 910.0 : 1810.0, 1e-9);
    }
}

// The reference follows the recipe step by step with whole arrays, sharing no code with the
// synthesiser: source wave, three resonators with their glide, mix, normalisation, envelope,
// normalisation.
struct ReferenceVoice {
    double noteHz;
    // A sample index, and the last one at which a glide step may fall.
    int32_t changePoint;
    std::array<double, 6> start;  // f1 f2 f3 bw1 bw2 bw3
    std::array<double, 6> offset; // total glide of each
    std::array<double, 3> gains;  // percent
    // Ten times the variance of the bell: 35 means 3.5.
    int32_t envelopeWidth;
};

std::vector<double> referenceSegment(const ReferenceVoice& v, int32_t n) {
    // n is the last index, not the length, so a segment holds n + 1 samples.
    const auto count = static_cast<size_t>(n) + 1;
    std::vector<double> source(count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        // The phase, in cycles, goes into the inner sine as plain radians, with no factor of 2π;
        // that is what bends the wave.
        const double warped =
            phase < 0.5 ? 0.35 * std::sin(phase) : 0.5 + 0.35 * std::sin(1 - phase);
        source[i] = std::sin(6.28318530717958 * warped);
        phase += v.noteHz / 44100.0;
        // Strictly above, so a phase of exactly 1.0 is used once before it wraps, as
        // SourceWaveTest requires.
        if (phase > 1.0) {
            phase -= 1.0;
        }
    }
    // Whole division: 560 / 220 = 2. A change point below 220 gives 0 steps, but then the loop
    // below never reaches the division by it.
    const int32_t steps = v.changePoint / 220;
    std::array<double, 6> value = v.start;
    std::array<std::vector<double>, 3> y;
    for (auto& output : y) {
        output.assign(count, 0.0);
    }
    std::array<double, 3> a{}, b{}, c{};
    const auto tune = [&] {
        for (size_t k = 0; k < 3; ++k) {
            // A two-pole resonator with pole radius r = exp(−π·bw/44100): c is −r² and b is 2r·cos
            // of the centre frequency's angle. Taking a as 1 − b − c gives a gain of one at 0 Hz.
            c[k] = -std::exp(-6.28318530717958 * value[k + 3] / 44100.0);
            b[k] = 2 * std::exp(-3.14159265358979 * value[k + 3] / 44100.0) *
                   std::cos(6.28318530717958 * value[k] / 44100.0);
            a[k] = 1 - b[k] - c[k];
        }
    };
    tune();
    std::vector<double> mix(count);
    for (int32_t i = 0; i <= n; ++i) {
        // Sample 0 keeps the preset's starting values, and a step retunes before its own sample is
        // computed. With a change point of 560 the steps fall on samples 220 and 440.
        if (i > 0 && i % 220 == 0 && i <= v.changePoint) {
            for (size_t k = 0; k < 6; ++k) {
                value[k] += v.offset[k] / steps;
            }
            tune();
        }
        const auto at = static_cast<size_t>(i);
        for (size_t k = 0; k < 3; ++k) {
            double out = a[k] * (source[at] * 0.5 * v.gains[k] / 100);
            if (i >= 1) {
                out += b[k] * y[k][at - 1];
            }
            if (i >= 2) {
                out += c[k] * y[k][at - 2];
            }
            y[k][at] = out;
        }
        // The middle resonator is subtracted; the sign is part of the sound and must match the
        // synthesiser's.
        mix[at] = (y[0][at] - y[1][at] + y[2][at]) / 3;
    }
    const auto normalise = [&mix] {
        const double peak = peakOf(mix);
        for (double& x : mix) {
            x /= peak;
        }
    };
    normalise();
    const double variance = v.envelopeWidth / 10.0;
    for (int32_t i = 0; i <= n; ++i) {
        // The centre (n − 1) / 2 is a whole division, so the bell sits slightly off the middle.
        // For n = 700 the centre is 349 and x runs from about −4.99 to 5.02.
        const double x = 10.0 / (n - 1) * (i - (n - 1) / 2);
        // A normal density, 2.5066… being √(2π). Its constant factor cancels in the normalisation
        // that follows; the shape remains.
        mix[static_cast<size_t>(i)] *=
            std::exp(-x * x / (2 * variance)) / (std::sqrt(variance) * 2.5066282746310002);
    }
    normalise();
    return mix;
}

TEST(SegmentSynthesizerTest, MatchesAnIndependentReference) {
    onEveryVectorTarget([&] {
        struct Case {
            std::vector<int32_t> draws; // note, change point, preset
            int32_t n;
            ReferenceVoice voice;
        };
        // The preset draws 45 and 65 select the rows copied here. In the first case each of the
        // two steps moves f1 by 250 Hz, 350 to 850; in the second, five steps of −30 Hz take it
        // from 550 to 400.
        const Case cases[] = {
            // Note 100 + trunc(0.5 × 23) = 11 (164.8 Hz); 80 % of 700 = 560, two glide steps;
            // preset 9
            // with its uneven gains.
            {{50, 100, 45},
             700,
             {164.8,
              560,
              {350, 1250, 2200, 65, 110, 140},
              {500, 400, 800, 0, 0, 0},
              {100, 86, 61},
              35}},
            // Note 22 (440 Hz); 20 + trunc(61 × 0.3) = 38 % of 3000 = 1140, five steps; preset 6.
            {{100, 30, 65},
             3000,
             {440.0,
              1140,
              {550, 750, 2500, 100, 100, 70},
              {-150, 1050, 0, -50, -10, 30},
              {100, 100, 100},
              12}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.n);
            GeneratorSettings settings = effectsOff();
            settings.envelopeWidth = c.voice.envelopeWidth;
            ReplayRandomSource random(c.draws);
            FormantState formants;
            SegmentBuffer segment;
            (void)synthesizeSegment(c.n, settings, formants, segment, random);
            // Checked before the samples, since another change point would alter the glide and
            // show up merely as a puzzling sample difference.
            ASSERT_EQ(formants.changePoint, c.voice.changePoint);
            ASSERT_EQ(segment.segmentLastIndex, c.n);
            ASSERT_EQ(segment.samples.size(), static_cast<size_t>(c.n) + 1);
            const std::vector<double> expected = referenceSegment(c.voice, c.n);
            // Exactly zero: the source starts at sin(0) and the resonators have no earlier output
            // to add.
            EXPECT_EQ(segment.samples[0], 0.0);
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_NEAR(segment.samples[i], expected[i], 1e-12) << "sample " << i;
            }
        }
    });
}

TEST(EffectChainTest, EffectsOffMakeExactlyThreeDraws) {
    ReplayRandomSource random({40, 70, 20});
    FormantState formants;
    SegmentBuffer segment;
    const SegmentReport report = synthesizeSegment(5000, effectsOff(), formants, segment, random);
    EXPECT_TRUE(random.allDrawsUsed());
    EXPECT_FALSE(report.effects.wobble || report.effects.chorus || report.effects.metallic ||
                 report.effects.filter || report.effects.distort);
}

// A gate that stays shut costs its effect exactly one draw: RandomRange(1, 4) shuts from a
// draw of 25, RandomRange(1, 3) from 34.
TEST(EffectChainTest, ShutGateDrawsOnceAndRunsNothing) {
    struct Case {
        const char* name;
        int32_t GeneratorSettings::*flag;
        int32_t shutDraw;
    };
    const Case cases[] = {
        {"wobble", &GeneratorSettings::wobbleOn, 25},
        {"chorus", &GeneratorSettings::chorusOn, 25},
        {"metallic", &GeneratorSettings::metallicOn, 25},
        {"filter", &GeneratorSettings::filterOn, 34},
        {"distort", &GeneratorSettings::distortOn, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneratorSettings settings = effectsOff();
        settings.*c.flag = 1;
        // Three voice draws, then the one gate. The effects whose flags are 0 draw nothing, so the
        // fourth value can go to no other gate.
        ReplayRandomSource random({40, 70, 20, c.shutDraw});
        ReplayRandomSource plainRandom({40, 70, 20});
        FormantState formants;
        SegmentBuffer segment;
        SegmentBuffer plain;
        const SegmentReport report = synthesizeSegment(5000, settings, formants, segment, random);
        (void)synthesizeSegment(5000, effectsOff(), formants, plain, plainRandom);
        EXPECT_TRUE(random.allDrawsUsed());
        EXPECT_EQ(segment.samples, plain.samples);
        EXPECT_FALSE(report.effects.wobble || report.effects.chorus || report.effects.metallic ||
                     report.effects.filter || report.effects.distort);
    }
}

// Every gate open, each on the highest draw that still opens it, and every effect drawing
// distinct values: the segment must equal the chain worked through by hand.
TEST(EffectChainTest, AllGatesOpenDrawInTableOrder) {
    GeneratorSettings settings = effectsAllowed();
    settings.chorusAmount = 25;
    settings.wobbleRate = 37;
    // Longer than the metallic effect's delays, which reach 2500 samples in MetallicTest, so the
    // echoes of both combs fall inside the segment.
    constexpr int32_t n = 6000;
    const std::vector<int32_t> voiceDraws = {30, 50, 45};
    const std::vector<int32_t> chorusDraws = {10, 50, 90}; // rate 0.7 Hz, depth 15 %, 23 ms
    const std::vector<int32_t> metallicDraws = {60, 20, 30, 70};
    const std::vector<int32_t> filterDraws = {100, 40, 70};
    const std::vector<int32_t> distortDraws = {100};

    // Each gate comes directly before its own effect's draws. The wobble has none, as its rate
    // comes from the settings, so the chorus gate follows at once. A gate opens on a result of 1:
    // 1 + trunc(4 × 0.24) and 1 + trunc(3 × 0.33) both give that.
    std::vector<int32_t> draws = voiceDraws;
    draws.push_back(24); // Wobble gate
    draws.push_back(24); // Chorus gate
    draws.insert(draws.end(), chorusDraws.begin(), chorusDraws.end());
    draws.push_back(24); // Metallic gate
    draws.insert(draws.end(), metallicDraws.begin(), metallicDraws.end());
    draws.push_back(33); // Filter gate
    draws.insert(draws.end(), filterDraws.begin(), filterDraws.end());
    draws.push_back(33); // Distort gate
    draws.insert(draws.end(), distortDraws.begin(), distortDraws.end());

    ReplayRandomSource random(draws);
    FormantState formants;
    SegmentBuffer segment;
    const SegmentReport report = synthesizeSegment(n, settings, formants, segment, random);
    EXPECT_TRUE(random.allDrawsUsed());
    EXPECT_TRUE(report.effects.wobble && report.effects.chorus && report.effects.metallic &&
                report.effects.filter && report.effects.distort);

    // Every stage of the expected chain replays its own list, so a value taken by the wrong effect
    // above shows as a difference here.
    ReplayRandomSource voiceRandom(voiceDraws);
    FormantState expectedFormants;
    SegmentBuffer expected;
    (void)synthesizeVoice(n, settings, expectedFormants, expected, voiceRandom);
    // A view into expected, taken after the voice has filled it; the effects below work in place,
    // so the final comparison sees their results.
    const std::span<double> samples = expected.segment();
    WaveTables tables;
    applyWobble(samples, {37}, tables);
    applyChorus(samples, {23.0, 15.0, 0.7, 100.0}, tables);
    // Normalisation comes twice, here between chorus and metallic and again after the envelope.
    // Equality to the bit needs both at these places.
    normalizeSegment(samples);
    ReplayRandomSource metallicRandom(metallicDraws);
    applyMetallic(samples, drawMetallicParameters(metallicRandom));
    ReplayRandomSource filterRandom(filterDraws);
    applyFilter(samples, drawFilterParameters(filterRandom));
    ReplayRandomSource distortRandom(distortDraws);
    applyDistort(samples, drawDistortParameters(distortRandom));
    applyEnvelope(samples, settings.envelopeWidth, tables);
    normalizeSegment(samples);
    EXPECT_EQ(segment.samples, expected.samples);
}

TEST(SegmentSynthesizerTest, PeakIsExactlyOneAfterEveryCall) {
    GeneratorSettings settings = effectsAllowed();
    settings.chorusAmount = 90;
    settings.freqFromHz = 30;
    settings.freqToHz = 750;
    MersenneRandomSource random(20240611u);
    FormantState formants;
    // One buffer and one set of formants serve every call, so short segments also follow long
    // ones: n drops from 40180 at call 40 to 1177 at call 41.
    SegmentBuffer segment;
    for (int32_t call = 0; call < 60; ++call) {
        // The product is taken before the remainder, which keeps n between 300 and 40180. The
        // widths below run from 3 to 62.
        const int32_t n = 300 + call * 997 % 40000;
        settings.envelopeWidth = 3 + call % 63;
        (void)synthesizeSegment(n, settings, formants, segment, random);
        // Exact equality is fair because a number divided by itself is exactly 1.0; scaling by a
        // rounded reciprocal could miss it by a bit.
        ASSERT_EQ(peakOf(segment.segment()), 1.0) << "call " << call << ", n " << n;
    }
}

} // namespace

} // namespace yammle
