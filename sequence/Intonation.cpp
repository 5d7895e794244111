// The melody of a spoken line.
#include "sequence/Intonation.h"

#include "synth/NoteTable.h"

#include <algorithm>
#include <cmath>

namespace yammle {

namespace {

// A question's last syllable rises this far above the one before it, and at least the least.
constexpr double QUESTION_RISE_SEMITONES = 3.0;
constexpr double QUESTION_RISE_LEAST_SEMITONES = 2.0;
// An exclaimed sentence lies this much higher.
constexpr double EXCLAMATION_LIFT_SEMITONES = 2.0;
// Where the melody sits in a range wider than it needs: this share of the range above its foot.
constexpr double HOME_SHARE_OF_RANGE = 0.35;

constexpr int32_t LAST_NOTE = static_cast<int32_t>(NOTE_TABLE.size()) - 1;

double noteHz(int32_t index) {
    return NOTE_TABLE.at(static_cast<size_t>(index));
}

double semitonesAbove(double hz, double semitones) {
    return hz * std::exp2(semitones / 12.0);
}

// The note nearest to hz as the ear hears it: by ratio, not by difference.
int32_t nearestNote(double hz) {
    int32_t best = 0;
    for (int32_t i = 1; i <= LAST_NOTE; ++i) {
        if (std::abs(std::log(noteHz(i) / hz)) < std::abs(std::log(noteHz(best) / hz))) {
            best = i;
        }
    }
    return best;
}

// The lowest note at least hz (within a hundredth of a semitone), or the highest note.
int32_t noteAtLeast(double hz) {
    const double least = semitonesAbove(hz, -0.01);
    for (int32_t i = 0; i <= LAST_NOTE; ++i) {
        if (noteHz(i) >= least) {
            return i;
        }
    }
    return LAST_NOTE;
}

} // namespace

std::vector<SentencePlace> sentencePlaces(const std::vector<LineUnit>& units) {
    const auto isSyllable = [](const LineUnit& unit) {
        return unit.kind == LineUnit::Kind::Syllable;
    };
    std::vector<SentencePlace> places(units.size());
    size_t sentenceStart = 0;
    for (size_t u = 0; u <= units.size(); ++u) {
        const bool ends = u == units.size() || units[u].kind == LineUnit::Kind::LongPause;
        if (!ends) {
            continue;
        }
        const char32_t mark = u < units.size() ? units[u].punctuation : U'.';
        const auto count = static_cast<int32_t>(
            std::count_if(units.begin() + static_cast<std::ptrdiff_t>(sentenceStart),
                          units.begin() + static_cast<std::ptrdiff_t>(u), isSyllable));
        int32_t index = 0;
        for (size_t k = sentenceStart; k < u; ++k) {
            if (isSyllable(units[k])) {
                places[k] = {mark, index++, count};
            }
        }
        sentenceStart = u + 1;
    }
    return places;
}

double syllableGain(const SentencePlace& place) {
    return place.mark == U'!' ? EXCLAIMED_GAIN : SPEECH_GAIN;
}

Intonation::Intonation(const GeneratorSettings& settings, const LineSettings& line)
    : fallSemitones_(line.statementFallSemitones) {
    const int32_t from = nearestNoteIndex(settings.freqFromHz);
    const int32_t to = nearestNoteIndex(settings.freqToHz);
    const double footHz = noteHz(std::min(from, to));
    const double rangeSemitones = 12.0 * std::log2(noteHz(std::max(from, to)) / footHz);
    // High enough above the foot for the melody's highest note to stay inside the range, where
    // the range is wide enough for it.
    const double room = rangeSemitones - (fallSemitones_ + QUESTION_RISE_SEMITONES);
    const double home =
        std::clamp(std::min(room, HOME_SHARE_OF_RANGE * rangeSemitones), 0.0, rangeSemitones);
    homeHz_ = noteHz(nearestNote(semitonesAbove(footHz, home)));
}

int32_t Intonation::note(const SentencePlace& place, int32_t variation,
                         int32_t previousNote) const {
    const double lift = place.mark == U'!' ? EXCLAMATION_LIFT_SEMITONES : 0.0;
    const bool question = place.mark == U'?';
    const bool last = place.index == place.count - 1;
    const int32_t startNote = nearestNote(semitonesAbove(homeHz_, fallSemitones_ + lift));
    if (question && last) {
        const double fromHz = noteHz(previousNote >= 0 ? previousNote : startNote);
        return std::max(nearestNote(semitonesAbove(fromHz, QUESTION_RISE_SEMITONES)),
                        noteAtLeast(semitonesAbove(fromHz, QUESTION_RISE_LEAST_SEMITONES)));
    }
    if (question) {
        // Held at the starting level, a note below it at most; a voice whose statements do not
        // fall holds its one pitch.
        const int32_t lowest = fallSemitones_ > 0.0 ? std::max(startNote - 1, 0) : startNote;
        return place.index == 0 ? startNote : std::clamp(startNote + variation, lowest, startNote);
    }
    const double progress =
        place.count > 1 ? static_cast<double>(place.index) / (place.count - 1) : 0.0;
    const int32_t note =
        nearestNote(semitonesAbove(homeHz_, fallSemitones_ * (1.0 - progress) + lift));
    if (place.index == 0 || last) {
        return note;
    }
    const int32_t endNote = nearestNote(semitonesAbove(homeHz_, lift));
    return std::clamp(note + variation, std::min(endNote, startNote), std::max(endNote, startNote));
}

} // namespace yammle
