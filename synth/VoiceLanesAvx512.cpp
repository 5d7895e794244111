// The formant resonators of up to eight voices side by side in AVX-512F lanes. Like every file
// compiled for AVX-512F, it holds nothing that other files share, and is only called after the
// processor has been checked.
#include "synth/Lanes.h"
#include "synth/LanesAvx512Arithmetic.h"

namespace yammle {

namespace {
// The resonators' coefficients and last two outputs, a lane for each voice.
struct ResonatorLanes {
    __m512d a[3], b[3], c[3];
    __m512d previous1[3], previous2[3];
};

// Puts run's coefficients of each voice that has that run into the lanes; a voice past its last
// run keeps that run's.
void loadRun(const VoiceInLane* voices, size_t voiceCount, size_t run, double (&table)[9][LANES],
             ResonatorLanes& lanes) {
    for (size_t lane = 0; lane < voiceCount; ++lane) {
        if (run < voices[lane].runCount) {
            for (size_t k = 0; k < 9; ++k) {
                table[k][lane] = voices[lane].coefficients[run * 9 + k];
            }
        }
    }
    for (size_t r = 0; r < 3; ++r) {
        lanes.a[r] = _mm512_loadu_pd(table[3 * r]);
        lanes.b[r] = _mm512_loadu_pd(table[3 * r + 1]);
        lanes.c[r] = _mm512_loadu_pd(table[3 * r + 2]);
    }
}

} // namespace

void renderVoicesEightLanes(const VoiceInLane* voices, size_t voiceCount) {
    double gains[3][LANES] = {};
    double table[9][LANES] = {};
    size_t longest = 0;
    // Resonators whose gain is the first one's in every voice share its input, as alone.
    bool secondSharesInput = true;
    bool thirdSharesInput = true;
    for (size_t lane = 0; lane < voiceCount; ++lane) {
        const VoiceInLane& voice = voices[lane];
        for (size_t r = 0; r < 3; ++r) {
            gains[r][lane] = voice.gainPercent[r];
        }
        secondSharesInput = secondSharesInput && voice.gainPercent[1] == voice.gainPercent[0];
        thirdSharesInput = thirdSharesInput && voice.gainPercent[2] == voice.gainPercent[0];
        longest = voice.count > longest ? voice.count : longest;
    }
    ResonatorLanes lanes;
    for (size_t r = 0; r < 3; ++r) {
        lanes.previous1[r] = _mm512_setzero_pd();
        lanes.previous2[r] = _mm512_setzero_pd();
    }
    loadRun(voices, voiceCount, 0, table, lanes);
    // source·0.5·gain as source·(0.5·gain): halving is exact both ways, so the product is the
    // same, and a step saves a multiplication.
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d halfGain[3] = {_mm512_mul_pd(_mm512_loadu_pd(gains[0]), half),
                                 _mm512_mul_pd(_mm512_loadu_pd(gains[1]), half),
                                 _mm512_mul_pd(_mm512_loadu_pd(gains[2]), half)};
    const __m512d hundred = _mm512_set1_pd(100.0);
    const __m512d hundredth = _mm512_set1_pd(1.0 / 100.0);
    const __m512d three = _mm512_set1_pd(3.0);
    const __m512d third = _mm512_set1_pd(1.0 / 3.0);
    const size_t runLength = voiceCount > 0 ? voices[0].runLength : 0;
    size_t run = 0;
    size_t nextRunStart = runLength;
    // A voice past its end, and a lane without a voice, reads 1: a resonator fed 0 would decay
    // towards subnormal numbers, and its mix leave the bounds where the lanes divide without
    // dividing, both of which are slow.
    LaneRuns runs(1.0);
    for (size_t lane = 0; lane < voiceCount; ++lane) {
        runs.add(voices[lane].source, voices[lane].samples, voices[lane].count);
    }
    alignas(64) LaneBlock block;
    for (size_t start = 0; start < longest; start += LANE_BLOCK) {
        const size_t length = longest - start < LANE_BLOCK ? longest - start : LANE_BLOCK;
        runs.fill(start, length, block);
        for (size_t j = 0; j < length; ++j) {
            if (start + j == nextRunStart) {
                ++run;
                nextRunStart += runLength;
                loadRun(voices, voiceCount, run, table, lanes);
            }
            const __m512d source = _mm512_load_pd(block[j]);
            const __m512d first = quotients(_mm512_mul_pd(source, halfGain[0]), hundred, hundredth);
            const __m512d inputs[3] = {
                first,
                secondSharesInput
                    ? first
                    : quotients(_mm512_mul_pd(source, halfGain[1]), hundred, hundredth),
                thirdSharesInput
                    ? first
                    : quotients(_mm512_mul_pd(source, halfGain[2]), hundred, hundredth)};
            __m512d y[3];
            for (size_t r = 0; r < 3; ++r) {
                y[r] = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(lanes.a[r], inputs[r]),
                                                   _mm512_mul_pd(lanes.b[r], lanes.previous1[r])),
                                     _mm512_mul_pd(lanes.c[r], lanes.previous2[r]));
                lanes.previous2[r] = lanes.previous1[r];
                lanes.previous1[r] = y[r];
            }
            const __m512d mix = _mm512_add_pd(_mm512_sub_pd(y[0], y[1]), y[2]);
            _mm512_store_pd(block[j], quotients(mix, three, third));
        }
        runs.empty(start, length, block);
    }
}

} // namespace yammle
