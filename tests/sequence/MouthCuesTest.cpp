// Mouth cues: the whole line covered on a hundredth-of-a-second grid, shapes that follow the
// syllables' consonants and vowels, rest in the pauses.
#include "sequence/MouthCues.h"

#include "core/SequenceLength.h"

#include <string>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::vector<SpokenUnit> spokenUnits(std::string_view text, ProgramState& state) {
    startFresh(state, GeneratorSettings{});
    MersenneRandomSource random(3);
    const std::u32string codePoints = decodeUtf8(text).codePoints;
    return speakLine(splitLine(codePoints), LineSettings{}, state, random);
}

TEST(MouthCuesTest, CoverTheLineWithoutGapsOverlapsOrRepeats) {
    for (const char* text :
         {"Hello there, how are you today?", "mama, papa, fifi... lala!", "a", "日本語、です。"}) {
        SCOPED_TRACE(text);
        ProgramState state;
        const std::vector<SpokenUnit> units = spokenUnits(text, state);
        const int32_t totalSamples = state.appState.totalSamples;
        const std::vector<MouthCue> cues = mouthCues(units, totalSamples);
        ASSERT_FALSE(cues.empty());
        EXPECT_EQ(cues.front().firstSample, 0);
        EXPECT_EQ(cues.back().endSample, totalSamples);
        for (size_t i = 0; i < cues.size(); ++i) {
            EXPECT_NE(std::string("ABCDEFGHX").find(cues[i].shape), std::string::npos);
            EXPECT_LT(cues[i].firstSample, cues[i].endSample);
            if (i > 0) {
                EXPECT_EQ(cues[i].firstSample, cues[i - 1].endSample);
                EXPECT_NE(cues[i].shape, cues[i - 1].shape);
            }
            if (i + 1 < cues.size()) {
                EXPECT_EQ(cues[i].endSample % CUE_STEP_SAMPLES, 0);
            }
        }
    }
}

// "mama, fifi... lala": closed lips, teeth on lip and tongue before wide-open and spread
// vowels, rest during the pauses.
TEST(MouthCuesTest, ShapesFollowConsonantsVowelsAndPauses) {
    ProgramState state;
    const std::vector<SpokenUnit> units = spokenUnits("mama, fifi... lala", state);
    std::string shapes;
    for (const MouthCue& cue : mouthCues(units, state.appState.totalSamples)) {
        shapes += cue.shape;
    }
    EXPECT_EQ(shapes, "ADADXGBGBXHDHD");
}

} // namespace

} // namespace yammle
