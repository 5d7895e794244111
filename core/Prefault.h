// Fresh memory that is about to be written in full, given its pages in one request.
#pragma once

#include <cstddef>

namespace yammle {

// Asks the kernel to map the whole pages inside bytes from data, writable, in one go. A buffer
// that will be written in full otherwise takes one page fault per page, each a round trip into
// the kernel; requested together they cost about half. Nothing is written, so the contents are
// unchanged. Small ranges, and kernels or systems without the request, are left to fault as usual.
void prefaultForWriting(void* data, size_t bytes);

} // namespace yammle
