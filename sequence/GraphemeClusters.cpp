// Where the characters a reader sees start: extended grapheme clusters after Unicode's text
// segmentation rules, for the scripts and emoji that game text holds.
#include "sequence/GraphemeClusters.h"

#include <algorithm>
#include <array>
#include <utility>

namespace yammle {

namespace {

// Splits text into clusters in a single pass over its code points. Each code point is sorted into
// a Part, and whether it joins the cluster before it depends on that Part, the Part just before,
// and two pieces of running state: whether an emoji is still open and how many regional indicators
// stand in a row. Pictographs have no Part of their own, because they matter only after a joiner,
// so they are looked up separately. A code point that no rule joins starts a new cluster.
enum class Part { Other, CR, LF, Control, Extend, Joiner, Regional, L, V, T, LV, LVT };

using Range = std::pair<char32_t, char32_t>;

bool within(char32_t c, std::initializer_list<Range> ranges) {
    // Both ends of a range count as inside it.
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const Range& range) { return c >= range.first && c <= range.second; });
}

// Combining marks of the common scripts, variation selectors, skin tones, emoji tags, the zero
// width non-joiner, and the vowel signs of the Indic scripts that join the letter before.
bool isExtend(char32_t c) {
    return within(c, {{0x300, 0x36F},    {0x483, 0x489},   {0x591, 0x5BD},     {0x5BF, 0x5C7},
                      {0x610, 0x61A},    {0x64B, 0x65F},   {0x670, 0x670},     {0x6D6, 0x6ED},
                      {0x900, 0x903},    {0x93A, 0x94F},   {0x951, 0x957},     {0x962, 0x963},
                      {0xE31, 0xE31},    {0xE34, 0xE3A},   {0xE47, 0xE4E},     {0x1AB0, 0x1AFF},
                      {0x1DC0, 0x1DFF},  {0x200C, 0x200C}, {0x20D0, 0x20FF},   {0x3099, 0x309A},
                      {0xFE00, 0xFE0F},  {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
                      {0xE0100, 0xE01EF}});
}

// Pictographs that a zero width joiner joins into one emoji.
bool isPictograph(char32_t c) {
    // The ranges leave out the regional indicators (0x1F1E6 to 0x1F1FF) and the skin tones
    // (0x1F3FB to 0x1F3FF), which partOf classes as Regional and Extend.
    return within(c, {{0xA9, 0xA9},
                      {0xAE, 0xAE},
                      {0x203C, 0x203C},
                      {0x2049, 0x2049},
                      {0x2122, 0x2122},
                      {0x2139, 0x2139},
                      {0x2194, 0x21AA},
                      {0x231A, 0x23FF},
                      {0x25AA, 0x25FE},
                      {0x2600, 0x27BF},
                      {0x2934, 0x2935},
                      {0x2B05, 0x2B55},
                      {0x3030, 0x3030},
                      {0x303D, 0x303D},
                      {0x3297, 0x3299},
                      {0x1F000, 0x1F1E5},
                      {0x1F200, 0x1F3FA},
                      {0x1F400, 0x1FAFF},
                      {0x1FC00, 0x1FFFD}});
}

Part partOf(char32_t c) {
    constexpr char32_t HANGUL_FIRST = 0xAC00;
    constexpr char32_t HANGUL_LAST = 0xD7A3;
    constexpr char32_t HANGUL_TAILS = 28;
    // CR and LF must be tested before the control range below, which contains both; otherwise the
    // pair could not be kept together.
    if (c == U'\r') {
        return Part::CR;
    }
    if (c == U'\n') {
        return Part::LF;
    }
    if (c == 0x200D) {
        return Part::Joiner;
    }
    if (isExtend(c)) {
        return Part::Extend;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200B || c == 0x2028 || c == 0x2029) {
        return Part::Control;
    }
    if (c >= 0x1F1E6 && c <= 0x1F1FF) {
        return Part::Regional;
    }
    if (within(c, {{0x1100, 0x115F}, {0xA960, 0xA97C}})) {
        return Part::L;
    }
    if (within(c, {{0x1160, 0x11A7}, {0xD7B0, 0xD7C6}})) {
        return Part::V;
    }
    if (within(c, {{0x11A8, 0x11FF}, {0xD7CB, 0xD7FB}})) {
        return Part::T;
    }
    if (c >= HANGUL_FIRST && c <= HANGUL_LAST) {
        // Syllables come in blocks of 28, the first of each without a tail consonant: 0xAC00 and
        // 0xAC1C are LV, 0xAC01 is LVT.
        return (c - HANGUL_FIRST) % HANGUL_TAILS == 0 ? Part::LV : Part::LVT;
    }
    return Part::Other;
}

// Whether Hangul jamo `after` continues the syllable that `before` ends.
bool continuesHangul(Part before, Part after) {
    switch (before) {
    case Part::L:
        return after == Part::L || after == Part::V || after == Part::LV || after == Part::LVT;
    case Part::LV:
    case Part::V:
        return after == Part::V || after == Part::T;
    case Part::LVT:
    case Part::T:
        return after == Part::T;
    default:
        return false;
    }
}

} // namespace

std::vector<size_t> graphemeClusterBounds(std::u32string_view text) {
    std::vector<size_t> bounds;
    Part before = Part::Control;
    bool inEmoji = false;   // after a pictograph and its extending marks
    size_t regionalRun = 0; // regional indicators in a row
    for (size_t k = 0; k < text.size(); ++k) {
        const Part part = partOf(text[k]);
        bool joins = false;
        if (k > 0) {
            // Nothing attaches to a line break or control, so a combining mark after LF starts its
            // own cluster.
            if (before == Part::CR || before == Part::LF || before == Part::Control) {
                joins = before == Part::CR && part == Part::LF;
            } else if (part == Part::CR || part == Part::LF || part == Part::Control) {
                joins = false;
            } else if (part == Part::Extend || part == Part::Joiner) {
                joins = true;
            } else if (before == Part::Joiner && inEmoji && isPictograph(text[k])) {
                joins = true;
            } else if (before == Part::Regional && part == Part::Regional) {
                // An odd run means the previous indicator still lacks a partner. Four in a row
                // give starts at 0 and 2.
                joins = regionalRun % 2 == 1;
            } else {
                joins = continuesHangul(before, part);
            }
        }
        if (!joins) {
            bounds.push_back(k);
        }
        const bool extending = part == Part::Extend || part == Part::Joiner;
        // Must run before the update of before below, since it needs the preceding Part. One
        // joiner keeps the emoji open, but a mark or second joiner after it closes it, so the next
        // pictograph starts a new cluster.
        inEmoji = isPictograph(text[k]) || (inEmoji && extending && before != Part::Joiner);
        regionalRun = part == Part::Regional ? regionalRun + 1 : 0;
        before = part;
    }
    // The closing bound lets cluster i span bounds[i] to bounds[i + 1]; empty text yields just 0.
    bounds.push_back(text.size());
    return bounds;
}

} // namespace yammle
