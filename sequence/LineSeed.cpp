// The seed a line is spoken with when none is given.
#include "sequence/LineSeed.h"

#include "core/StableHash.h"

#include <array>
#include <bit>

namespace yammle {

// Chains one hash through the text's bytes, the integer settings and then the rates, handing each
// step the result so far, and folds it to 32 bits. The order and the byte layout are part of the
// result, so rearranging the values can change the seeds of existing lines.
uint32_t lineSeed(std::string_view text, const GeneratorSettings& settings,
                  const LineSettings& line) {
    uint64_t hash = stableHash(text.data(), text.size());
    const std::array<int32_t, 15> values = {settings.freqFromHz,
                                            settings.freqToHz,
                                            settings.envelopeWidth,
                                            settings.distortOn,
                                            settings.filterOn,
                                            settings.metallicOn,
                                            settings.chorusOn,
                                            settings.wobbleOn,
                                            settings.chorusAmount,
                                            settings.wobbleRate,
                                            line.wordGapMs,
                                            line.pauseMs,
                                            line.longPauseMs,
                                            line.statementFallSemitones,
                                            static_cast<int32_t>(line.signatureEffect)};
    for (const int32_t value : values) {
        // The bytes are taken by shifts, so the machine's byte order plays no part: 300 gives
        // 0x2C, 0x01, 0, 0.
        const std::array<unsigned char, 4> littleEndian = {
            static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        hash = stableHash(littleEndian.data(), littleEndian.size(), hash);
    }
    const auto hashRate = [&hash](double rate) {
        // The exact bit pattern is hashed, low byte first, so rates that differ only in the last
        // digit still feed different bytes.
        const auto rateBits = std::bit_cast<uint64_t>(rate);
        for (int shift = 0; shift < 64; shift += 8) {
            const auto byte = static_cast<unsigned char>(rateBits >> shift);
            hash = stableHash(&byte, 1, hash);
        }
    };
    hashRate(line.syllablesPerSecond);
    // A line read in blips has seeds of its own; a spoken line's stay as they were.
    if (line.blipsPerSecond > 0.0) {
        hashRate(line.blipsPerSecond);
    }
    // Folding the upper half into the lower lets all 64 bits count in the seed, where a plain cast
    // would drop the upper 32.
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

} // namespace yammle
