// The tags in a line's text: our own pacing, pitch and emphasis tags and the pacing tags of game
// engines are taken as asked; every other tag is engine markup, neither spoken nor revealed.
#pragma once

#include "sequence/LineText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

enum class MarkupMode {
    Tags, // tags in braces and square brackets are read
    None  // every character is spoken as it stands
};

// The ranges of the tags' values.
inline constexpr int32_t TAG_PAUSE_MAX_MS = 10000;
inline constexpr int32_t TAG_PITCH_MAX_SEMITONES = 24;
inline constexpr double TAG_SPEED_LOW = 0.1;
inline constexpr double TAG_SPEED_HIGH = 10.0;
inline constexpr double TAG_CPS_LOW = 1.0;
inline constexpr double TAG_CPS_HIGH = 1000.0;

struct MarkedText {
    std::u32string visible; // the text without its tags
    // Where each visible code point lies in the text, and one more entry: the text's length.
    std::vector<size_t> sourceIndex;
    LineMarks marks;
    std::string problem; // a tag whose value is wrong, said in a sentence; empty when none
};

// Reads the tags of text (code points):
//   {pause=MS}, {w=SECONDS}, {p=SECONDS}, [pause=SECONDS]   a pause
//   {rate=SYLLABLES_PER_S} ... {/rate}                       a syllable rate
//   [speed=FACTOR] ... [/speed] or the line's end            the rate times FACTOR
//   {cps=N} ... {/cps}                                       N characters a second; {cps=*F}: F
//                                                            times the rate
//   {pitch=+N} ... {/pitch}                                  N semitones up (or down)
//   {emph} ... {/emph}                                       louder, higher and longer
// A tag is a bracket, an optional '/', a name of letters, digits, '_' or '-' that starts with
// a letter, then anything but brackets and line breaks up to the matching closing bracket;
// "{{" and "[[" are a plain '{' and '['. Any other bracket is text.
[[nodiscard]] MarkedText readMarkup(std::u32string_view text, MarkupMode mode);

} // namespace yammle
