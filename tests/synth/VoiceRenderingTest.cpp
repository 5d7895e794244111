// Tests of voices rendered side by side in lanes on every vector target: every sample, and the
// formants the glide leaves, are those of the voice rendered alone on the baseline, in full and
// part-full groups, whether the wave tables keep the source waves or not.
#include "synth/VoiceRendering.h"

#include "support/EveryVectorTarget.h"
#include "support/StandardRandomSource.h"
#include "synth/NoteTable.h"
#include "synth/VowelPreset.h"

#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Lengths around the lanes' widths, the blocks the lanes turn at once (64) and the glide's steps,
// long and short ones mixed, and more voices than a group of lanes holds, so that groups end part
// full and voices in one group end in different blocks.
const size_t LENGTHS[] = {3,   4,   5,    8,    9,    17,   63,    64,    65,  128, 219, 220, 221,
                          441, 660, 1103, 2205, 5000, 8821, 17641, 30001, 129, 130, 131, 132};

struct Voice {
    std::vector<double> samples;
    double noteHz = 0.0;
    FormantState formants;
};

// The voices: every preset in turn (one has gains of its own for each resonator), each with its
// drawn change point, at notes across the range.
std::vector<Voice> testVoices() {
    StandardRandomSource random(20261215);
    std::vector<Voice> voices;
    for (size_t k = 0; k < std::size(LENGTHS); ++k) {
        Voice voice;
        voice.samples.assign(LENGTHS[k], 0.0);
        voice.noteHz = NOTE_TABLE.at((k * 7) % NOTE_TABLE.size());
        const auto n = static_cast<int32_t>(LENGTHS[k]) - 1;
        chooseChangePoint(n, static_cast<int32_t>(k % 10) + 1, voice.formants, random);
        voices.push_back(voice);
    }
    return voices;
}

void expectSameFormants(const FormantState& actual, const FormantState& expected) {
    EXPECT_EQ(actual.f1Hz, expected.f1Hz);
    EXPECT_EQ(actual.f2Hz, expected.f2Hz);
    EXPECT_EQ(actual.f3Hz, expected.f3Hz);
    EXPECT_EQ(actual.bw1Hz, expected.bw1Hz);
    EXPECT_EQ(actual.bw2Hz, expected.bw2Hz);
    EXPECT_EQ(actual.bw3Hz, expected.bw3Hz);
}

} // namespace

TEST(VoiceRenderingTest, VoicesSideBySideOnEveryTargetAreTheVoicesRenderedAloneOnTheBaseline) {
    std::vector<MathPath> paths = {MathPath::Scalar};
    if (vectorMathAvailable()) {
        paths.push_back(MathPath::Vector);
    }
    for (const MathPath path : paths) {
        // The reference: each voice alone on the baseline processor's one lane.
        forceVectorTarget(runnableVectorTargets().back());
        std::vector<Voice> alone = testVoices();
        WaveTables aloneTables;
        for (Voice& voice : alone) {
            renderVoice(voice.samples, voice.noteHz, voice.formants, aloneTables, path);
        }
        forceVectorTarget(0);
        onEveryVectorTarget([&] {
            // Groups of 2, 3 and 5 leave lanes idle, and groups end part full.
            std::vector<size_t> widths;
            for (const size_t width : {1, 2, 3, 4, 5, 8}) {
                if (width <= vectorLanes()) {
                    widths.push_back(width);
                }
            }
            // Tables that keep every source wave, some, or none (the lanes then read a copy).
            for (const size_t capacity :
                 {WaveTables::DEFAULT_CAPACITY_VALUES, size_t{40000}, size_t{0}}) {
                for (const size_t width : widths) {
                    SCOPED_TRACE(testing::Message()
                                 << "groups of " << width << ", capacity " << capacity << ", "
                                 << (path == MathPath::Vector ? "vector" : "scalar"));
                    std::vector<Voice> together = testVoices();
                    std::vector<VoiceJob> jobs;
                    for (Voice& voice : together) {
                        jobs.push_back({voice.samples, voice.noteHz, &voice.formants, path});
                    }
                    WaveTables tables(capacity);
                    renderVoices(jobs, tables, width);
                    for (size_t k = 0; k < alone.size(); ++k) {
                        SCOPED_TRACE(testing::Message() << LENGTHS[k] << " samples");
                        ASSERT_EQ(together[k].samples, alone[k].samples);
                        expectSameFormants(together[k].formants, alone[k].formants);
                    }
                }
            }
        });
    }
}

} // namespace yammle
