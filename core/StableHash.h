// A 64-bit hash of bytes that is the same on every machine and every run (FNV-1a).
#pragma once

#include <cstddef>
#include <cstdint>

namespace yammle {

[[nodiscard]] inline uint64_t stableHash(const void* bytes, size_t size,
                                         uint64_t hash = 0xcbf29ce484222325ULL) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 0x100000001b3ULL;
    }
    return hash;
}

} // namespace yammle
