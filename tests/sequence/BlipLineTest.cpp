// Lines read in blips: one blip heard per visible character that is not whitespace or
// punctuation, each in its own slot of the characters' clock, silence between them, one reveal
// per character at its blip's slot, and the same samples for the same text and voice.
#include "core/RandomSource.h"
#include "sequence/GraphemeClusters.h"
#include "sequence/LineCheck.h"
#include "sequence/LineReveal.h"
#include "sequence/LineSeed.h"
#include "sequence/LineStream.h"
#include "sequence/SpokenLine.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr int32_t FRAME_SAMPLES = 441; // 10 ms

struct BlipLine {
    CheckedLine checked;
    DrawnLine drawn;
    std::vector<double> samples;
};

// The line drawn, and rendered when asked: rendering moves a drawn line's glides on.
BlipLine readInBlips(std::string_view text, double blipsPerSecond,
                     const GeneratorSettings& settings = GeneratorSettings{}, bool render = true) {
    BlipLine line;
    line.checked = checkLine(text, MarkupMode::Tags, LineCut::Blips);
    LineSettings reading;
    reading.blipsPerSecond = blipsPerSecond;
    MersenneRandomSource random(lineSeed(text, settings, reading));
    line.drawn = drawLine(line.checked.units, reading, settings, random);
    if (!render) {
        return line;
    }
    line.samples.resize(static_cast<size_t>(line.drawn.totalSamples));
    SegmentScratch scratch;
    renderLine(line.drawn, line.samples, scratch);
    return line;
}

// Where sound starts after silence, on 10 ms frames: the first sample of each such frame.
std::vector<int32_t> soundOnsets(std::span<const double> samples) {
    std::vector<int32_t> onsets;
    bool before = false;
    for (size_t first = 0; first < samples.size(); first += FRAME_SAMPLES) {
        const auto frame =
            samples.subspan(first, std::min<size_t>(FRAME_SAMPLES, samples.size() - first));
        const bool sounds =
            std::any_of(frame.begin(), frame.end(), [](double s) { return s != 0.0; });
        if (sounds && !before) {
            onsets.push_back(static_cast<int32_t>(first));
        }
        before = sounds;
    }
    return onsets;
}

struct BlipCase {
    const char* text;
    double blipsPerSecond;
    size_t blips; // visible characters that are neither whitespace nor punctuation
};

class BlipCountTest : public testing::TestWithParam<BlipCase> {};

TEST_P(BlipCountTest, OneBlipHeardPerVisibleCharacter) {
    const BlipCase& blipCase = GetParam();
    const BlipLine line = readInBlips(blipCase.text, blipCase.blipsPerSecond);
    std::vector<int32_t> blipStarts;
    for (const SpokenUnit& unit : line.drawn.units) {
        const auto slot =
            std::span<const double>(line.samples)
                .subspan(static_cast<size_t>(unit.firstSample), static_cast<size_t>(unit.length));
        if (unit.unit.kind == LineUnit::Kind::Syllable) {
            blipStarts.push_back(unit.soundFirstSample);
            // Each blip has the slot of one character at the rate.
            EXPECT_NEAR(unit.length, 44100.0 / blipCase.blipsPerSecond, 0.5) << blipCase.text;
            continue;
        }
        EXPECT_TRUE(std::all_of(slot.begin(), slot.end(), [](double s) { return s == 0.0; }))
            << blipCase.text << ": a gap or pause at " << unit.firstSample << " sounds";
    }
    // Every blip is heard on its own, where its sound starts, and nothing else is.
    EXPECT_EQ(blipStarts.size(), blipCase.blips) << blipCase.text;
    EXPECT_EQ(soundOnsets(line.samples), blipStarts) << blipCase.text;

    // One reveal per character, a blip's at the start of its slot.
    const std::vector<RevealedCharacter> reveals =
        revealCharacters(line.drawn.units, line.checked.codePoints);
    EXPECT_EQ(reveals.size(), graphemeClusterBounds(line.checked.codePoints).size() - 1);
    for (const SpokenUnit& unit : line.drawn.units) {
        if (unit.unit.kind == LineUnit::Kind::Syllable) {
            const auto revealed = std::find_if(reveals.begin(), reveals.end(), [&](auto& c) {
                return c.firstChar == unit.unit.firstChar;
            });
            ASSERT_NE(revealed, reveals.end());
            EXPECT_EQ(revealed->sample, unit.firstSample) << blipCase.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BlipCountTest,
    testing::Values(
        BlipCase{"Hello", 30.0, 5}, BlipCase{"Hi, you! Fine?", 30.0, 9},
        BlipCase{"a  b   c", 30.0, 3}, BlipCase{"well-known 3.5", 30.0, 11},
        BlipCase{"\"Quote\" (yes)", 30.0, 8},
        // A family of four emoji joined into one sign, then two letters.
        BlipCase{"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 ok", 30.0, 3},
        // e with a combining acute accent, twice.
        BlipCase{"e\u0301te\u0301", 30.0, 3}, BlipCase{"{pause=200}wait [speed=1]now", 30.0, 7},
        BlipCase{"Slowly, then fast.", 5.0, 14}, BlipCase{"Slowly, then fast.", 50.0, 14}));

// Whitespace takes a character's time each; a {cps} tag sets its characters' slots.
TEST(BlipLineTest, WhitespaceAndTagsKeepTheCharactersClock) {
    const BlipLine spaced = readInBlips("a   b", 20.0);
    ASSERT_EQ(spaced.drawn.units.size(), 3u);
    EXPECT_EQ(spaced.drawn.units[1].length, 3 * 2205);
    const BlipLine tagged = readInBlips("ab{cps=10}cd", 20.0);
    EXPECT_EQ(tagged.drawn.units[1].length, 2205);
    EXPECT_EQ(tagged.drawn.units[2].length, 4410);
}

// The same text and voice give the same samples, streamed or whole; another voice or rate
// gives others.
TEST(BlipLineTest, SameTextAndVoiceSoundTheSame) {
    const BlipLine first = readInBlips("Same again?", 30.0);
    const BlipLine second = readInBlips("Same again?", 30.0);
    EXPECT_EQ(first.samples, second.samples);
    GeneratorSettings higher;
    higher.freqFromHz = 400;
    higher.freqToHz = 800;
    EXPECT_NE(readInBlips("Same again?", 30.0, higher).samples, first.samples);
    EXPECT_NE(readInBlips("Same again?", 25.0).samples, first.samples);

    BlipLine streamedLine = readInBlips("Same again?", 30.0, GeneratorSettings{}, false);
    SegmentScratch scratch;
    LineStream stream(streamedLine.drawn, scratch);
    std::vector<double> streamed;
    std::vector<double> block(777);
    while (const size_t count = stream.read(block)) {
        streamed.insert(streamed.end(), block.begin(),
                        block.begin() + static_cast<std::ptrdiff_t>(count));
    }
    EXPECT_EQ(streamed, first.samples);
}

// A blip's vowel comes from its letter's group, an accented letter from its base letter's.
TEST(BlipLineTest, TheLetterChoosesTheVowel) {
    const std::u32string text = U"aEbhÖ";
    std::vector<int32_t> presets;
    for (const LineUnit& unit : splitLine(text, {}, LineCut::Blips)) {
        presets.push_back(unit.presetNumber);
    }
    EXPECT_EQ(presets, (std::vector<int32_t>{10, 2, 4, 7, 3}));
}

} // namespace

} // namespace yammle
