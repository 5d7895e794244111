// The voice's sample loop: the source wave through the three formant resonators and their mix,
// one voice in each lane.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/VoiceLanes.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/VoiceLanes.h"

#include "synth/ExactQuotient-inl.h"
#include "synth/LaneRuns-inl.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Steps whose samples are turned at a time: a voice's step is long enough to hide nothing, so
// long blocks keep its loop tight.
inline constexpr size_t VOICE_BLOCK = 64;

// The three resonators' coefficients and last two outputs, a lane for each voice.
template <class D> struct ResonatorLanes {
    // The last outputs 0; loadRun gives the coefficients. Written out: a constructor that the
    // compiler makes itself is made outside the target's instructions, which GCC then refuses
    // to inline the vectors' own constructors into (on ARM).
    explicit ResonatorLanes(D d) {
        for (size_t r = 0; r < 3; ++r) {
            previous1[r] = hn::Zero(d);
            previous2[r] = hn::Zero(d);
        }
    }

    hn::Vec<D> a[3], b[3], c[3];
    hn::Vec<D> previous1[3], previous2[3];
};

// The coefficients of each voice's run `run`, a row of lanes for each coefficient; a voice past
// its last run keeps that run's.
template <class D>
void loadRun(D d, const VoiceInLane* voices, size_t voiceCount, size_t run,
             double (&table)[COEFFICIENTS_PER_RUN][hn::MaxLanes(D())], ResonatorLanes<D>& lanes) {
    for (size_t lane = 0; lane < voiceCount; ++lane) {
        if (run < voices[lane].runCount) {
            for (size_t k = 0; k < COEFFICIENTS_PER_RUN; ++k) {
                table[k][lane] = voices[lane].coefficients[run * COEFFICIENTS_PER_RUN + k];
            }
        }
    }
    for (size_t r = 0; r < 3; ++r) {
        lanes.a[r] = hn::LoadU(d, table[3 * r]);
        lanes.b[r] = hn::LoadU(d, table[3 * r + 1]);
        lanes.c[r] = hn::LoadU(d, table[3 * r + 2]);
    }
}

template <class D> void renderVoices(D d, const VoiceInLane* voices, size_t voiceCount) {
    constexpr size_t N = hn::MaxLanes(D());
    double gains[3][N] = {};
    double table[COEFFICIENTS_PER_RUN][N] = {};
    // Resonators whose gain is the first one's in every voice share its input.
    bool secondSharesInput = true;
    bool thirdSharesInput = true;
    for (size_t lane = 0; lane < voiceCount; ++lane) {
        const VoiceInLane& voice = voices[lane];
        for (size_t r = 0; r < 3; ++r) {
            gains[r][lane] = voice.gainPercent[r];
        }
        secondSharesInput = secondSharesInput && voice.gainPercent[1] == voice.gainPercent[0];
        thirdSharesInput = thirdSharesInput && voice.gainPercent[2] == voice.gainPercent[0];
    }
    ResonatorLanes<D> lanes(d);
    loadRun(d, voices, voiceCount, 0, table, lanes);
    // source·0.5·gain as source·(0.5·gain): halving is exact both ways, so the product is the
    // same, and a step saves a multiplication.
    const auto half = hn::Set(d, 0.5);
    const hn::Vec<D> halfGain[3] = {hn::Mul(hn::LoadU(d, gains[0]), half),
                                    hn::Mul(hn::LoadU(d, gains[1]), half),
                                    hn::Mul(hn::LoadU(d, gains[2]), half)};
    const auto hundred = hn::Set(d, 100.0);
    const auto hundredth = hn::Set(d, 1.0 / 100.0);
    const auto three = hn::Set(d, 3.0);
    const auto third = hn::Set(d, 1.0 / 3.0);
    const size_t runLength = voices[0].runLength;
    size_t run = 0;
    size_t nextRunStart = runLength;
    // A voice past its end, and a lane without a voice, reads 1: a resonator fed 0 would decay
    // towards subnormal numbers, and its mix leave the bounds where the lanes divide without
    // dividing, both of which are slow.
    LaneRuns<D> runs(1.0);
    for (size_t lane = 0; lane < voiceCount; ++lane) {
        runs.add(voices[lane].source, voices[lane].samples, voices[lane].count);
    }
    const auto voiceStep = [&](size_t i, hn::Vec<D> source) {
        if (i == nextRunStart) {
            ++run;
            nextRunStart += runLength;
            loadRun(d, voices, voiceCount, run, table, lanes);
        }
        const auto first = exactQuotients(d, hn::Mul(source, halfGain[0]), hundred, hundredth);
        const hn::Vec<D> inputs[3] = {
            first,
            secondSharesInput ? first
                              : exactQuotients(d, hn::Mul(source, halfGain[1]), hundred, hundredth),
            thirdSharesInput ? first
                             : exactQuotients(d, hn::Mul(source, halfGain[2]), hundred, hundredth)};
        hn::Vec<D> y[3];
        for (size_t r = 0; r < 3; ++r) {
            y[r] = hn::Add(
                hn::Add(hn::Mul(lanes.a[r], inputs[r]), hn::Mul(lanes.b[r], lanes.previous1[r])),
                hn::Mul(lanes.c[r], lanes.previous2[r]));
            lanes.previous2[r] = lanes.previous1[r];
            lanes.previous1[r] = y[r];
        }
        // The second formant is subtracted.
        const auto mix = hn::Add(hn::Sub(y[0], y[1]), y[2]);
        return exactQuotients(d, mix, three, third);
    };
    runs.template forEachStep<VOICE_BLOCK>(voiceStep);
}

void RenderVoicesSideBySide(const VoiceInLane* voices, size_t voiceCount) {
    if (voiceCount == 1) {
        renderVoices(hn::CappedTag<double, 1>(), voices, voiceCount);
    } else {
        renderVoices(hn::ScalableTag<double>(), voices, voiceCount);
    }
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"

namespace yammle {

YAMMLE_EXPORT(RenderVoicesSideBySide);

void renderVoicesSideBySide(const VoiceInLane* voices, size_t voiceCount) {
    YAMMLE_DISPATCH(RenderVoicesSideBySide)(voices, voiceCount);
}

} // namespace yammle
#endif
