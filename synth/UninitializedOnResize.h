// A vector allocator for buffers whose every element is written before it is read.
#pragma once

#include <memory>
#include <utility>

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

} // namespace yammle
