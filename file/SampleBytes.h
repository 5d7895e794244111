// One sample of a sequence file: an IEEE 754 double stored in 8 little-endian bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace yammle {

constexpr size_t SAMPLE_BYTES = 8;

inline double decodeSample(const unsigned char* bytes) {
    uint64_t bits = 0;
    for (size_t i = SAMPLE_BYTES; i-- > 0;) {
        bits = (bits << 8) | bytes[i];
    }
    return std::bit_cast<double>(bits);
}

inline void encodeSample(double sample, unsigned char* bytes) {
    auto bits = std::bit_cast<uint64_t>(sample);
    for (size_t i = 0; i < SAMPLE_BYTES; ++i) {
        bytes[i] = static_cast<unsigned char>(bits & 0xFF);
        bits >>= 8;
    }
}

} // namespace yammle
