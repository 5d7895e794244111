// Fresh memory that is about to be written in full, given its pages in one request.
#include "core/Prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace yammle {

namespace {
// Below this, the request would cost about what the few faults it saves do.
constexpr size_t SMALLEST_PREFAULT_BYTES = size_t{64} << 10;
} // namespace

void prefaultForWriting([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only pages wholly inside the range: a page it shares with other memory is left alone.
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const uintptr_t end = (start + bytes) & ~(pageSize - 1);
    if (end <= first || end - first < SMALLEST_PREFAULT_BYTES) {
        return;
    }
    // Kernels before 5.14 refuse the request; the pages then fault one at a time as before.
    (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

} // namespace yammle
