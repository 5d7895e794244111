// How a voice speaks a line, beside its generator settings.
#pragma once

#include "synth/EffectChain.h"

#include <cstdint>

namespace yammle {

struct LineSettings {
    double syllablesPerSecond = 5.0;
    int32_t wordGapMs = 60;    // whitespace between words
    int32_t pauseMs = 250;     // comma, semicolon, colon, dash
    int32_t longPauseMs = 500; // full stop, "!", "?", ellipsis
    // How far a statement falls from its first syllable to its last.
    int32_t statementFallSemitones = 3;
    // An effect on every syllable, whatever its gate draws; its switch need not be on.
    Effect signatureEffect = Effect::None;
    // Not the voice's but the reader's: 0 speaks the text syllable by syllable; above 0 it is
    // read in blips, one short blip per character at this many characters a second, for a text
    // whose speed the player sets (see splitLine's LineCut::Blips).
    double blipsPerSecond = 0.0;

    bool operator==(const LineSettings&) const = default;
};

// Their ranges.
inline constexpr double SYLLABLE_RATE_LOW = 1.0;
inline constexpr double SYLLABLE_RATE_HIGH = 12.0;
inline constexpr int32_t LINE_PAUSE_MAX_MS = 5000;
inline constexpr int32_t STATEMENT_FALL_MAX_SEMITONES = 12;
inline constexpr double BLIP_RATE_LOW = 5.0;
inline constexpr double BLIP_RATE_HIGH = 50.0;
inline constexpr double BLIP_RATE_DEFAULT = 30.0;

} // namespace yammle
