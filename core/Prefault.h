// Fresh memory that is about to be written in full, given its pages in one request.
#pragma once

#include <cstddef>

namespace yammle {

// Asks the kernel to map the whole pages inside bytes from data, writable, in one go. A buffer
// that will be written in full otherwise takes one page fault per page, each a round trip into
// the kernel; requested together they cost about half. Nothing is written, so the contents are
// unchanged. Small ranges, and kernels or systems without the request, are left to fault as usual.
void prefaultForWriting(void* data, size_t bytes);

// Gives a vector room for count elements, taken at exactly that size with its pages mapped at
// once before the elements it holds are copied in. For buffers whose room is written in full
// straight away; a vector that already has the room is left as it is.
template <typename Vector> void reserveMapped(Vector& values, size_t count) {
    if (values.capacity() >= count) {
        return;
    }
    Vector grown;
    grown.reserve(count);
    prefaultForWriting(grown.data(), count * sizeof(typename Vector::value_type));
    grown.assign(values.begin(), values.end());
    values.swap(grown);
}

} // namespace yammle
