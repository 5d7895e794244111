// The melody of a spoken line: statements fall gently, questions end higher, exclamations are
// lifted and louder, all placed inside the voice's pitch range where it is wide enough.
#pragma once

#include "core/GeneratorSettings.h"
#include "sequence/LineSettings.h"
#include "sequence/LineText.h"

#include <cstdint>
#include <vector>

namespace yammle {

// Where a syllable stands in its sentence, and the mark that ends the sentence ('.' when the
// line just ends).
struct SentencePlace {
    char32_t mark = U'.';
    int32_t index = 0;
    int32_t count = 1;
};

// The place of every syllable among units (other units keep the default).
[[nodiscard]] std::vector<SentencePlace> sentencePlaces(const std::vector<LineUnit>& units);

// The level of a syllable: speech leaves room for an exclaimed sentence to be louder.
inline constexpr double SPEECH_GAIN = 0.7943282347242815; // −2 dB
inline constexpr double EXCLAIMED_GAIN = 1.0;
[[nodiscard]] double syllableGain(const SentencePlace& place);

class Intonation {
  public:
    Intonation(const GeneratorSettings& settings, const LineSettings& line);

    // The note index (into NOTE_TABLE) of the syllable at place. A statement falls by the voice's
    // fall from its first syllable to its last; a question holds at the statement's starting
    // level (a note below it at most, none for a voice that does not fall) and its last syllable
    // rises at least 2 semitones above previousNote (the note of the syllable before it, or -1
    // for none); an exclamation lies 2 semitones higher. variation
    // (−1, 0 or 1 notes) moves only the syllables between a sentence's first and last, and keeps
    // them within the sentence's own span.
    [[nodiscard]] int32_t note(const SentencePlace& place, int32_t variation,
                               int32_t previousNote) const;

  private:
    double homeHz_;        // where a statement ends
    double fallSemitones_; // how far it falls
};

} // namespace yammle
