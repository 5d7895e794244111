// A line of dialogue as the voice speaks it: UTF-8 decoding, and the cut into syllables,
// the gaps between words and the pauses at punctuation.
#include "sequence/LineText.h"

#include "core/StableHash.h"
#include "sequence/GraphemeClusters.h"
#include "sequence/SentenceStops.h"

#include <algorithm>
#include <array>

namespace yammle {

namespace {

// The base letter of each Latin letter from U+00C0, its accents dropped ('?': a letter
// without a plain base, spoken as a consonant; '-': not a letter).
constexpr std::u32string_view LATIN_1_AND_EXTENDED_A =
    U"aaaaaaaceeeeiiiidnooooo-ouuuuytsaaaaaaaceeeeiiiidnooooo-ouuuuyty"
    U"aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
    U"lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs"
    U"????????????????????????????????oo?????????????uu???????????????"
    U"?????????????aaiioouuuuuuuuuu?aaaa????ggkkoooo??j???gg??nnaa????"
    U"aaaaeeeeiiiioooorrrruuuusstt??hh??????aaeeooooooooyy????????????"
    U"????????????????";
constexpr char32_t LATIN_1_FIRST = 0xC0;
constexpr std::u32string_view LATIN_EXTENDED_ADDITIONAL =
    U"aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"
    U"mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"
    U"wwwwwwwwwwxxxxyyzzzzzzhtwy??????aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"
    U"eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy??????";
constexpr char32_t LATIN_EXTENDED_ADDITIONAL_FIRST = 0x1E00;

// The plain lower-case letter a Latin letter is spoken as, '?' for other Latin letters, 0
// for anything else.
char32_t latinBase(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c;
    }
    if (c >= U'A' && c <= U'Z') {
        return c - U'A' + U'a';
    }
    for (const auto& [first, table] :
         {std::pair{LATIN_1_FIRST, LATIN_1_AND_EXTENDED_A},
          std::pair{LATIN_EXTENDED_ADDITIONAL_FIRST, LATIN_EXTENDED_ADDITIONAL}}) {
        if (c >= first && c - first < table.size()) {
            const char32_t base = table[c - first];
            return base == U'-' ? 0 : base;
        }
    }
    return 0;
}

enum class CharClass { Space, PauseMark, LongPauseMark, Silent, Joiner, Hyphen, Latin, Spoken };

CharClass classify(char32_t c) {
    switch (c) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return CharClass::Space;
    case U',':
    case U';':
    case U':':
    case 0x2013:
    case 0x2014:
    case 0x3001:
    case 0xFF0C:
    case 0xFF1A:
    case 0xFF1B:
        return CharClass::PauseMark;
    case U'.':
    case U'!':
    case U'?':
    case 0x2026:
    case 0x3002:
    case 0xFF01:
    case 0xFF0E:
    case 0xFF1F:
        return CharClass::LongPauseMark;
    case U'-':
        return CharClass::Hyphen;
    case U'"':
    case U'\'':
    case U'(':
    case U')':
    case U'[':
    case U']':
    case U'{':
    case U'}':
    case 0xA1:
    case 0xAB:
    case 0xBB:
    case 0xBF:
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2039:
    case 0x203A:
    case 0x300C:
    case 0x300D:
    case 0x300E:
    case 0x300F:
        return CharClass::Silent;
    case 0x200D: // zero width joiner: the next character belongs to the same sign
        return CharClass::Joiner;
    default:
        break;
    }
    if (c >= 0x2000 && c <= 0x200C) {
        return CharClass::Space;
    }
    // Combining marks, variation selectors, skin tones and emoji tags change the sign
    // before them and make no sound of their own.
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
        (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
        (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c < 0x20 ||
        (c >= 0x7F && c < 0xA0)) {
        return CharClass::Silent;
    }
    return latinBase(c) != 0 ? CharClass::Latin : CharClass::Spoken;
}

// The class of text[at] in its place: a decimal separator belongs to its number, and an
// abbreviation's full stop is a word gap at most.
CharClass classifyAt(std::u32string_view text, size_t at) {
    if (isDecimalSeparator(text, at)) {
        return CharClass::Silent;
    }
    if (isAbbreviationStop(text, at)) {
        return CharClass::Space;
    }
    return classify(text[at]);
}

bool isApostrophe(char32_t c) {
    return c == U'\'' || c == 0x2019;
}

// The vowel presets by the vowel each is nearest to, judged by its first two formants at
// the start and at the end of its glide, the mouth shape of that vowel, and the spellings that
// take it. Vowel groups are looked up by their first two letters, then by their first letter.
//   preset  start F1/F2 -> end F1/F2   nearest vowel            mouth  spellings
//    1       400/910  -> 640/1810       u gliding to e ("we")    F      ue ui uy
//    2       620/1660 -> 650/1830       e (bed)                  C      e
//    3       540/1100 -> 450/900        o (law, go)              E      o oa oe
//    4       290/2025, steady           i (see)                  B      i y ee ea ie
//    5       750/1400 -> 450/950        a gliding to o (cow)     D      ou ow au aw
//    6       550/750  -> 400/1800       o gliding to e (boy)     E      oi oy
//    7       700/900  -> 500/1300       a gliding up (eye, day)  D      ai ay ei ey
//    8       300/870,  steady           u (food)                 F      u oo
//    9       350/1250 -> 850/1650       u gliding to a ("wa")    F      ua
//   10       700/1430, steady           a (father)               D      a
constexpr std::array<char, 10> MOUTH_SHAPE_OF_PRESET = {'F', 'C', 'E', 'B', 'D',
                                                        'E', 'D', 'F', 'F', 'D'};
struct Spelling {
    std::u32string_view letters;
    int32_t presetNumber;
};
constexpr std::array<Spelling, 24> SPELLINGS = {{
    {U"ue", 1}, {U"ui", 1}, {U"uy", 1}, {U"oa", 3}, {U"oe", 3}, {U"ee", 4}, {U"ea", 4}, {U"ie", 4},
    {U"ou", 5}, {U"ow", 5}, {U"au", 5}, {U"aw", 5}, {U"oi", 6}, {U"oy", 6}, {U"ai", 7}, {U"ay", 7},
    {U"ei", 7}, {U"ey", 7}, {U"oo", 8}, {U"ua", 9}, {U"a", 10}, {U"e", 2},  {U"i", 4},  {U"o", 3},
}};
constexpr int32_t PRESET_FOR_U = 8;
constexpr int32_t PRESET_FOR_Y = 4;
// A word without vowels ("hmm", "psst") is one hummed syllable.
constexpr int32_t PRESET_WITHOUT_VOWEL = 8;

int32_t presetForVowels(std::u32string_view group) {
    for (const size_t length : {size_t{2}, size_t{1}}) {
        if (group.size() < length) {
            continue;
        }
        for (const Spelling& spelling : SPELLINGS) {
            if (group.substr(0, length) == spelling.letters) {
                return spelling.presetNumber;
            }
        }
    }
    return group.front() == U'u' ? PRESET_FOR_U : PRESET_FOR_Y;
}

// A character of a script without Latin vowels, a digit or a symbol: a preset of its own
// that is the same on every run.
int32_t presetForCharacter(char32_t c) {
    const std::array<unsigned char, 4> littleEndian = {
        static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
        static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
    return static_cast<int32_t>(stableHash(littleEndian.data(), littleEndian.size()) % 10) + 1;
}

SyllableOnset onsetOf(char32_t base) {
    switch (base) {
    case U'm':
    case U'b':
    case U'p':
        return SyllableOnset::ClosedLips;
    case U'f':
    case U'v':
        return SyllableOnset::TeethOnLip;
    case U'l':
        return SyllableOnset::Tongue;
    default:
        return SyllableOnset::OtherConsonant;
    }
}

bool isPlainVowel(char32_t base) {
    return base == U'a' || base == U'e' || base == U'i' || base == U'o' || base == U'u';
}

struct Letter {
    size_t position; // in the line
    char32_t base;
    bool vowel = false;
};

// The syllables of one Latin word: one per vowel group, each starting with the consonants
// before its vowels (of two or more consonants between vowel groups, the first closes the
// syllable before).
void addWordSyllables(std::u32string_view text, size_t first, size_t end,
                      std::vector<LineUnit>& units) {
    std::vector<Letter> letters;
    for (size_t i = first; i < end; ++i) {
        if (const char32_t base = latinBase(text[i]); base != 0) {
            letters.push_back({i, base});
        }
    }
    for (size_t k = 0; k < letters.size(); ++k) {
        const char32_t base = letters[k].base;
        const bool nextIsVowel = k + 1 < letters.size() && isPlainVowel(letters[k + 1].base);
        const bool afterVowel = k > 0 && letters[k - 1].vowel;
        letters[k].vowel = isPlainVowel(base) || (base == U'y' && !(k == 0 && nextIsVowel)) ||
                           (base == U'w' && afterVowel && !nextIsVowel);
    }

    std::vector<std::pair<size_t, size_t>> groups; // letter index ranges of the vowel groups
    for (size_t k = 0; k < letters.size(); ++k) {
        if (letters[k].vowel && (k == 0 || !letters[k - 1].vowel)) {
            groups.emplace_back(k, k + 1);
        } else if (letters[k].vowel) {
            groups.back().second = k + 1;
        }
    }
    if (groups.empty()) {
        LineUnit syllable{LineUnit::Kind::Syllable, first, end, PRESET_WITHOUT_VOWEL,
                          onsetOf(letters.front().base)};
        units.push_back(syllable);
        return;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        size_t start = 0;
        if (g > 0) {
            const size_t consonants = groups[g].first - groups[g - 1].second;
            start = groups[g - 1].second + (consonants >= 2 ? 1 : 0);
        }
        std::u32string vowels;
        for (size_t k = groups[g].first; k < groups[g].second; ++k) {
            vowels.push_back(letters[k].base);
        }
        LineUnit syllable;
        syllable.firstChar = g == 0 ? first : letters[start].position;
        syllable.presetNumber = presetForVowels(vowels);
        syllable.onset = letters[start].vowel ? SyllableOnset::None : onsetOf(letters[start].base);
        units.push_back(syllable);
    }
}

// Where the word that starts at first ends: letters, with apostrophes and hyphens between
// letters and the marks that change a letter.
size_t wordEnd(std::u32string_view text, size_t first) {
    size_t end = first;
    while (end < text.size()) {
        const CharClass c = classifyAt(text, end);
        const bool inner = (isApostrophe(text[end]) || c == CharClass::Hyphen) &&
                           end + 1 < text.size() && classifyAt(text, end + 1) == CharClass::Latin;
        const bool mark = c == CharClass::Silent && text[end] >= 0x300 && text[end] <= 0x36F;
        if (c != CharClass::Latin && !inner && !mark) {
            break;
        }
        ++end;
    }
    return end;
}

bool isBreak(CharClass c) {
    return c == CharClass::Space || c == CharClass::PauseMark || c == CharClass::LongPauseMark ||
           c == CharClass::Hyphen;
}

// The sentence mark of a run of punctuation: a question wins over an exclamation.
char32_t sentenceMark(std::u32string_view run) {
    for (const char32_t mark : {U'?', U'!'}) {
        const char32_t fullWidth = mark == U'?' ? 0xFF1F : 0xFF01;
        if (run.find(mark) != std::u32string_view::npos ||
            run.find(fullWidth) != std::u32string_view::npos) {
            return mark;
        }
    }
    return U'.';
}

// The blip of the visible character that starts at text[at].
LineUnit blipAt(std::u32string_view text, size_t at) {
    const char32_t base = latinBase(text[at]);
    const bool plain = base != 0 && base != U'?';
    const SyllableOnset onset = plain && isPlainVowel(base) ? SyllableOnset::None
                                : plain                     ? onsetOf(base)
                                                            : SyllableOnset::OtherConsonant;
    return {LineUnit::Kind::Syllable, at, 0, blipGroup(plain ? base : text[at]).presetNumber,
            onset};
}

// Whether text[at] is a hyphen between two letters ("well-known"), silent in blips.
bool isInnerHyphen(std::u32string_view text, size_t at) {
    return classifyAt(text, at) == CharClass::Hyphen && at > 0 && at + 1 < text.size() &&
           classifyAt(text, at - 1) == CharClass::Latin &&
           classifyAt(text, at + 1) == CharClass::Latin;
}

} // namespace

const BlipGroup& blipGroup(char32_t c) {
    for (const BlipGroup& group : BLIP_GROUPS) {
        if (group.letters.find(c) != std::u32string_view::npos) {
            return group;
        }
    }
    return BLIP_GROUPS.at(c % BLIP_GROUPS.size());
}

char vowelMouthShape(int32_t presetNumber) {
    return MOUTH_SHAPE_OF_PRESET.at(static_cast<size_t>(presetNumber - 1));
}

DecodedText decodeUtf8(std::string_view bytes) {
    DecodedText decoded;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        }
        bool valid = length != 0 && i + length <= bytes.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        valid = valid && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            decoded.invalidByteOffset = i;
            return decoded;
        }
        decoded.codePoints.push_back(c);
        i += length;
    }
    return decoded;
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string bytes;
    for (const char32_t c : codePoints) {
        const auto byte = [&bytes](char32_t value) { bytes.push_back(static_cast<char>(value)); };
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

std::vector<size_t> utf16Offsets(std::u32string_view codePoints) {
    std::vector<size_t> offsets(codePoints.size() + 1, 0);
    for (size_t k = 0; k < codePoints.size(); ++k) {
        offsets[k + 1] = offsets[k] + (codePoints[k] >= 0x10000 ? 2 : 1);
    }
    return offsets;
}

std::vector<LineUnit> splitLine(std::u32string_view text, const LineMarks& marks, LineCut cut) {
    const bool blips = cut == LineCut::Blips;
    const std::vector<size_t> clusters =
        blips ? graphemeClusterBounds(text) : std::vector<size_t>{};
    const auto clusterEnd = [&clusters](size_t at) {
        return *std::upper_bound(clusters.begin(), clusters.end(), at);
    };
    std::vector<LineUnit> units;
    size_t i = 0;
    while (i < text.size()) {
        const CharClass c = classifyAt(text, i);
        size_t end = i + 1;
        const size_t firstUnit = units.size();
        if (blips && (c == CharClass::Latin || c == CharClass::Spoken)) {
            end = clusterEnd(i);
            units.push_back(blipAt(text, i));
        } else if (blips && isInnerHyphen(text, i)) {
            // Silent: it belongs to the blip before it.
        } else if (c == CharClass::Latin) {
            end = wordEnd(text, i);
            addWordSyllables(text, i, end, units);
        } else if (isBreak(c)) {
            // A run of whitespace and punctuation is one gap or pause, the longest it holds.
            bool pause = false;
            bool longPause = false;
            int32_t spaces = 0;
            end = i;
            while (end < text.size() && isBreak(classifyAt(text, end))) {
                const CharClass mark = classifyAt(text, end);
                pause = pause || mark == CharClass::PauseMark || mark == CharClass::Hyphen;
                longPause = longPause || mark == CharClass::LongPauseMark;
                spaces += mark == CharClass::Space &&
                          (!blips || std::binary_search(clusters.begin(), clusters.end(), end));
                ++end;
            }
            LineUnit gap{longPause ? LineUnit::Kind::LongPause
                         : pause   ? LineUnit::Kind::Pause
                                   : LineUnit::Kind::WordGap,
                         i};
            if (longPause) {
                gap.punctuation = sentenceMark(text.substr(i, end - i));
            }
            if (blips) {
                gap.blipSlots = spaces;
            }
            units.push_back(gap);
        } else if (c == CharClass::Spoken) {
            // A sign joined to the next by a zero width joiner is spoken as one, and so is a
            // flag: a pair of regional indicators.
            while (end + 1 < text.size() && classify(text[end]) == CharClass::Joiner) {
                end += 2;
            }
            const auto regional = [](char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; };
            if (end == i + 1 && end < text.size() && regional(text[i]) && regional(text[end])) {
                ++end;
            }
            units.push_back({LineUnit::Kind::Syllable, i, 0, presetForCharacter(text[i]),
                             SyllableOnset::OtherConsonant});
        }
        if (!marks.styles.empty()) {
            for (size_t u = firstUnit; u < units.size(); ++u) {
                units[u].style = marks.styles[units[u].firstChar];
            }
        }
        i = end;
    }
    // Each unit reveals the characters up to the next one's, silent marks included.
    for (size_t u = 0; u < units.size(); ++u) {
        units[u].endChar = u + 1 < units.size() ? units[u + 1].firstChar : text.size();
    }
    if (!units.empty()) {
        units.front().firstChar = 0;
    }
    // A tag's pause goes before the first unit that starts at or after its place, after the
    // tags' pauses before it.
    for (const TagPause& tag : marks.pauses) {
        const auto before = std::find_if(units.begin(), units.end(), [&](const LineUnit& unit) {
            return unit.firstChar > tag.position ||
                   (unit.firstChar == tag.position && !unit.tagPauseMs);
        });
        LineUnit pause{LineUnit::Kind::Pause, tag.position, tag.position};
        pause.tagPauseMs = tag.milliseconds;
        units.insert(before, pause);
    }
    return units;
}

} // namespace yammle
