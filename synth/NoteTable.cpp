// The 28 note pitches a segment may take and the search for the note nearest a frequency.
#include "synth/NoteTable.h"

#include <cmath>

namespace yammle {

int32_t nearestNoteIndex(int32_t frequencyHz) {
    int32_t bestIndex = 0;
    double bestDistanceHz = std::abs(frequencyHz - NOTE_TABLE[0]);
    for (int32_t i = 1; i < static_cast<int32_t>(NOTE_TABLE.size()); ++i) {
        const double distanceHz = std::abs(frequencyHz - NOTE_TABLE[static_cast<size_t>(i)]);
        // Strictly closer only, so that a tie keeps the lower note.
        if (distanceHz < bestDistanceHz) {
            bestIndex = i;
            bestDistanceHz = distanceHz;
        }
    }
    return bestIndex;
}

} // namespace yammle
