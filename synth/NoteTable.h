// The 28 note pitches a segment may take and the search for the note nearest a frequency.
#pragma once

#include <array>
#include <cstdint>

namespace yammle {

// Rising pitches in Hz, indices 0 to 27.
inline constexpr std::array<double, 28> NOTE_TABLE = {
    61.73, 69.3,  77.78, 82.41, 92.5,  98.0,  103.8, 110.0, 123.5, 130.8,
    146.8, 164.8, 174.6, 196.0, 220.0, 246.9, 261.6, 293.7, 329.6, 349.2,
    392.0, 415.3, 440.0, 493.9, 523.3, 587.3, 659.3, 740.0};

// Index of the note closest to frequencyHz; of two equally close notes the lower wins.
[[nodiscard]] int32_t nearestNoteIndex(int32_t frequencyHz);

} // namespace yammle
