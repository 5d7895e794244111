// What a syllable's tags change: its length, its note and its loudness.
#include "sequence/SyllableStyle.h"

#include "core/Constants.h"
#include "sequence/LineSettings.h"
#include "synth/NoteTable.h"

#include <algorithm>
#include <cmath>

namespace yammle {

// Builds the final length, then note, then gain of one syllable. The drawn length survives only
// when the unit has no style; otherwise it is worked out afresh. Emphasis is applied after speed
// and pitch, so it adds to them.
StyledSyllable styleSyllable(const LineUnit& unit, StyledSyllable drawn, int32_t lengthPercent,
                             const LineSettings& line) {
    const UnitStyle& style = unit.style;
    if (style == UnitStyle{}) {
        return drawn;
    }
    double seconds = 0.0;
    if (style.charactersPerSecond) {
        // Neither speed nor the rate limits apply here: 3 characters at 12 per second take 0.25 s.
        seconds = static_cast<double>(unit.endChar - unit.firstChar) / *style.charactersPerSecond;
    } else {
        const double rate = style.syllablesPerSecond.value_or(line.syllablesPerSecond);
        seconds = 1.0 / std::clamp(rate * style.speed, SYLLABLE_RATE_LOW, SYLLABLE_RATE_HIGH);
    }
    seconds *= style.emphasised ? EMPHASIS_LENGTH : 1.0;
    StyledSyllable styled;
    // The floor of 2 also covers a unit spanning no characters, whose time is 0.
    styled.length = std::max<int32_t>(
        2, static_cast<int32_t>(std::lround(SAMPLE_RATE * seconds * lengthPercent / 100.0)));
    styled.noteIndex = drawn.noteIndex;
    // Skipped at 0, since rounding to whole Hz and searching again could land on another index.
    if (style.pitchSemitones != 0) {
        const double hz = NOTE_TABLE.at(static_cast<size_t>(drawn.noteIndex)) *
                          std::exp2(style.pitchSemitones / 12.0);
        styled.noteIndex = nearestNoteIndex(static_cast<int32_t>(std::lround(hz)));
    }
    const int32_t lastNote = static_cast<int32_t>(NOTE_TABLE.size()) - 1;
    // Emphasis counts table entries, not semitones, and stops at the last one.
    styled.noteIndex =
        std::clamp(styled.noteIndex + (style.emphasised ? EMPHASIS_NOTES : 0), 0, lastNote);
    styled.gain = style.emphasised ? std::pow(10.0, EMPHASIS_GAIN_DB / 20.0) : 1.0;
    return styled;
}

} // namespace yammle
