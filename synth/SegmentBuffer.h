// The one voice segment being built: samples 0 to segmentLastIndex inclusive.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace yammle {

// Leaves elements that a resize adds uninitialised; elements given a value get it.
template <typename T> struct UninitializedOnResize : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitializedOnResize<U>; };
    UninitializedOnResize() = default;
    template <typename U> explicit UninitializedOnResize(const UninitializedOnResize<U>&) {}

    template <typename U> void construct(U* place) { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }
};

struct SegmentBuffer {
    // Synthesis writes every sample of a resized segment before anything reads it, so growing
    // the buffer does not zero-fill it first.
    std::vector<double, UninitializedOnResize<double>> samples =
        std::vector<double, UninitializedOnResize<double>>(1, 0.0);
    int32_t segmentLastIndex = 0;

    // The segment's samples, indices 0 to segmentLastIndex.
    [[nodiscard]] std::span<double> segment() {
        return {samples.data(), static_cast<size_t>(segmentLastIndex) + 1};
    }
};

} // namespace yammle
