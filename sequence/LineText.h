// A line of dialogue as the voice speaks it: UTF-8 decoding, and the cut into syllables,
// the gaps between words and the pauses at punctuation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

// The longest line spoken, in code points; a longer one is refused rather than cut.
inline constexpr size_t LINE_LENGTH_MAX = 2000;

struct DecodedText {
    std::u32string codePoints;
    std::optional<size_t> invalidByteOffset; // set when the bytes are not valid UTF-8
};

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are invalid.
[[nodiscard]] DecodedText decodeUtf8(std::string_view bytes);

// The UTF-8 bytes of code points.
[[nodiscard]] std::string encodeUtf8(std::u32string_view codePoints);

// Where each code point starts in UTF-16 code units (the string positions of JavaScript, C# and
// Godot), and one more entry: the text's UTF-16 length.
[[nodiscard]] std::vector<size_t> utf16Offsets(std::u32string_view codePoints);

// How a syllable's mouth starts before its vowel.
enum class SyllableOnset {
    None,       // the syllable starts on its vowel
    ClosedLips, // m, b, p
    TeethOnLip, // f, v
    Tongue,     // l
    OtherConsonant
};

// What inline tags ask of a syllable; a line without tags leaves every unit at these defaults.
struct UnitStyle {
    std::optional<double> syllablesPerSecond;  // {rate=R}: this rate instead of the voice's
    double speed = 1.0;                        // [speed=F]: the rate times F
    std::optional<double> charactersPerSecond; // {cps=N}: the time its characters take at N
    int32_t pitchSemitones = 0;                // {pitch=N}
    bool emphasised = false;                   // {emph}: louder, higher and longer

    bool operator==(const UnitStyle&) const = default;
};

// A pause a tag asks for, before the visible character at position.
struct TagPause {
    size_t position = 0;
    int32_t milliseconds = 0;
};

// What the tags of a line ask for: a style per code point (none: the defaults throughout) and
// the pauses.
struct LineMarks {
    std::vector<UnitStyle> styles;
    std::vector<TagPause> pauses;
};

struct LineUnit {
    enum class Kind {
        Syllable,
        WordGap,  // whitespace between words
        Pause,    // comma, semicolon, colon, dash
        LongPause // full stop, "!", "?", ellipsis
    };
    Kind kind = Kind::Syllable;
    size_t firstChar = 0; // the code points [firstChar, endChar) that this unit reveals
    size_t endChar = 0;
    int32_t presetNumber = 0; // syllables: the vowel preset, 1 to 10
    SyllableOnset onset = SyllableOnset::None;
    char32_t punctuation = 0; // long pauses: the mark that ends the sentence ('?', '!', '.')
    UnitStyle style;          // syllables: the style of their first character
    std::optional<int32_t> tagPauseMs; // pauses a tag asks for: this long, wherever they lie
    int32_t blipSlots = 1; // blips: the characters' time a word gap takes, one per whitespace
};

// How a line is cut: into syllables as speech, or into blips, one per visible character.
enum class LineCut { Syllables, Blips };

// The letter groups of blips: every blip of a group takes its vowel preset. A vowel is its own
// group; a consonant takes the vowel of its name in English (b, c, d: "ee"; f, l, m: "e"; h, j,
// k: "ay"; q, w: "u"; r: "a"), an accented letter its base letter's; any other character the
// group at its code point modulo their count, in this order.
struct BlipGroup {
    std::string_view name; // the vowel it sounds: a, e, i, o, u, ay
    int32_t presetNumber;
    char32_t letter;             // a letter of the group
    std::u32string_view letters; // the Latin letters of the group
};
inline constexpr std::array<BlipGroup, 6> BLIP_GROUPS = {{
    {"a", 10, U'a', U"ar"},
    {"e", 2, U'e', U"eflmnsx"},
    {"i", 4, U'i', U"ibcdgptvz"},
    {"o", 3, U'o', U"o"},
    {"u", 8, U'u', U"uqw"},
    {"ay", 7, U'y', U"hjky"},
}};

// The group of a blip's character.
[[nodiscard]] const BlipGroup& blipGroup(char32_t c);

// The mouth shape of a vowel preset's vowel, in the common lip-sync letters: B teeth apart
// (ee), C open (e), D wide open (a), E rounded (o), F puckered (u).
[[nodiscard]] char vowelMouthShape(int32_t presetNumber);

// Cuts a line into units that together cover every code point, in order. Latin-script words
// give one syllable per vowel group; other letters, digits and symbols one syllable each.
// Marks that make no sound (quotes, brackets, combining marks, emoji joiners) belong to the
// unit before them (or the first unit). A decimal point or comma between digits is no pause,
// and the full stops of a known abbreviation ("Mr.", "e.g.", "z.B.") no more than a word gap.
// The tags' pauses are units of their own that reveal nothing.
// Cut into blips, every visible character (grapheme cluster) that is a letter, digit or symbol
// is a syllable of its own, in its blip group (one with the marks that change it and the silent
// marks after it); a hyphen between letters is silent, and punctuation and whitespace are cut
// as in speech, a word gap counting its whitespace characters in blipSlots.
[[nodiscard]] std::vector<LineUnit> splitLine(std::u32string_view text, const LineMarks& marks = {},
                                              LineCut cut = LineCut::Syllables);

} // namespace yammle
