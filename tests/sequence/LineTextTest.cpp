// Lines of text cut into syllables, gaps and pauses, with their vowel presets, and UTF-8.
#include "sequence/LineText.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::u32string decoded(std::string_view bytes) {
    const DecodedText text = decodeUtf8(bytes);
    EXPECT_FALSE(text.invalidByteOffset) << bytes;
    return text.codePoints;
}

// The syllables of a line as text, joined by "|", and their presets.
struct Spoken {
    std::string syllables;
    std::vector<int32_t> presets;
};

Spoken speak(std::string_view line) {
    const std::u32string text = decoded(line);
    Spoken spoken;
    for (const LineUnit& unit : splitLine(text)) {
        if (unit.kind != LineUnit::Kind::Syllable) {
            continue;
        }
        const std::u32string own = text.substr(unit.firstChar, unit.endChar - unit.firstChar);
        if (!spoken.syllables.empty()) {
            spoken.syllables += '|';
        }
        spoken.syllables += encodeUtf8(own);
        spoken.presets.push_back(unit.presetNumber);
    }
    return spoken;
}

struct WordCase {
    const char* line;
    const char* syllables;
    std::vector<int32_t> presets;
};

// Worked by hand: one syllable per vowel group, the consonants between two groups split so
// that the first of several closes the syllable before; accented vowels are vowels; "oi",
// "ow", "ai" and the like take the gliding presets; other scripts, digits and symbols give a
// syllable each.
TEST(LineTextTest, SplitsWordsIntoSyllablesWithTheirVowels) {
    const WordCase cases[] = {
        {"banana", "ba|na|na", {10, 10, 10}},
        {"window", "win|dow", {4, 5}},
        {"boy", "boy", {6}},
        {"rain", "rain", {7}},
        {"food", "food", {8}},
        {"yes", "yes", {2}},
        {"happy", "hap|py", {10, 4}},
        {"don't", "don't", {3}},
        {"Straße", "Stra|ße", {10, 2}},
        {"Häuser", "Häu|ser", {5, 2}},
        {"mañana", "ma|ña|na", {10, 10, 10}},
        {"canción", "can|ción", {10, 4}},
        {"psst", "psst", {8}},
        {"well-known", "wel|l-known", {2, 5}},
    };
    for (const WordCase& word : cases) {
        SCOPED_TRACE(word.line);
        const Spoken spoken = speak(word.line);
        EXPECT_EQ(spoken.syllables, word.syllables);
        EXPECT_EQ(spoken.presets, word.presets);
    }
}

// Characters of scripts without Latin vowels, digits and symbols are one syllable each; an
// emoji joined with zero width joiners and a flag are one sign each, a decimal separator
// belongs to the digit before it; an emoji's preset is the same on every run.
TEST(LineTextTest, OtherScriptsDigitsAndSymbolsAreOneSyllableEach) {
    EXPECT_EQ(speak("日本語です").syllables, "日|本|語|で|す");
    EXPECT_EQ(speak("Привет").syllables, "П|р|и|в|е|т");
    EXPECT_EQ(speak("42").syllables, "4|2");
    const Spoken family = speak("👨‍👩‍👧🍕");
    EXPECT_EQ(family.syllables, "👨‍👩‍👧|🍕");
    EXPECT_EQ(speak("🍕").presets, std::vector<int32_t>{family.presets[1]});
    EXPECT_EQ(speak("🇩🇪🇫🇷🇮").syllables, "🇩🇪|🇫🇷|🇮");
    EXPECT_EQ(speak("1️⃣2").syllables, "1️⃣|2");
    EXPECT_EQ(speak("3.50 10,5%").syllables, "3.|5|0|1|0,|5|%");
}

// Units cover every character in order; whitespace is a gap, commas and dashes a pause,
// sentence marks a long pause that knows its mark; quotes make no sound of their own.
TEST(LineTextTest, UnitsCoverTheLineWithGapsAndPauses) {
    const std::u32string text = decoded("\"Oh, no\" - really?! Yes...");
    const std::vector<LineUnit> units = splitLine(text);
    using Kind = LineUnit::Kind;
    std::vector<Kind> kinds;
    size_t covered = 0;
    for (const LineUnit& unit : units) {
        EXPECT_EQ(unit.firstChar, covered);
        covered = unit.endChar;
        kinds.push_back(unit.kind);
    }
    EXPECT_EQ(covered, text.size());
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Syllable, Kind::Pause, Kind::Syllable, Kind::Pause,
                                        Kind::Syllable, Kind::Syllable, Kind::LongPause,
                                        Kind::Syllable, Kind::LongPause}));
    EXPECT_EQ(units[6].punctuation, U'?');
    EXPECT_EQ(units[8].punctuation, U'.');
}

// Each syllable knows how the mouth starts: closed lips, teeth on lip, tongue, or not at all.
TEST(LineTextTest, SyllablesKnowTheirFirstConsonant) {
    const std::u32string text = decoded("map five low and ring");
    std::vector<SyllableOnset> onsets;
    for (const LineUnit& unit : splitLine(text)) {
        if (unit.kind == LineUnit::Kind::Syllable) {
            onsets.push_back(unit.onset);
        }
    }
    using Onset = SyllableOnset;
    EXPECT_EQ(onsets, (std::vector<Onset>{Onset::ClosedLips, Onset::TeethOnLip, Onset::TeethOnLip,
                                          Onset::Tongue, Onset::None, Onset::OtherConsonant}));
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::optional<size_t> invalidAt;
};

TEST(LineTextTest, DecodesStrictUtf8AndNamesTheFirstBadByte) {
    const Utf8Case cases[] = {
        {"plain and multi-byte", "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x8D\x95", std::nullopt},
        {"stray continuation byte", "ab\x80", 2},
        {"truncated sequence", "ab\xE6\x97", 2},
        {"overlong slash", "a\xC0\xAF", 1},
        {"surrogate", "\xED\xA0\x80", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"invalid lead byte", "\xFF", 0},
    };
    for (const Utf8Case& utf8 : cases) {
        SCOPED_TRACE(utf8.name);
        const DecodedText text = decodeUtf8(utf8.bytes);
        EXPECT_EQ(text.invalidByteOffset, utf8.invalidAt);
        if (!utf8.invalidAt) {
            EXPECT_EQ(encodeUtf8(text.codePoints), utf8.bytes);
        }
    }
}

} // namespace

} // namespace yammle
