// Prefaulting maps exactly the whole pages inside the range, and only where it is worth it.
#include "core/Prefault.h"

#include <cerrno>
#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Fresh anonymous pages, none of them mapped yet, unmapped again at the end.
class FreshPages {
  public:
    explicit FreshPages(size_t pages)
        : pageSize_(static_cast<size_t>(sysconf(_SC_PAGESIZE))), bytes_(pages * pageSize_),
          data_(static_cast<char*>(
              mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
    ~FreshPages() { munmap(data_, bytes_); }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;

    [[nodiscard]] char* at(size_t page) const { return data_ + page * pageSize_; }
    [[nodiscard]] size_t pageSize() const { return pageSize_; }

    // Which pages are mapped, as the kernel reports them.
    [[nodiscard]] std::vector<bool> mapped() const {
        std::vector<unsigned char> flags(bytes_ / pageSize_);
        EXPECT_EQ(mincore(data_, bytes_, flags.data()), 0);
        std::vector<bool> result;
        for (const unsigned char flag : flags) {
            result.push_back((flag & 1U) != 0);
        }
        return result;
    }

  private:
    size_t pageSize_;
    size_t bytes_;
    char* data_;
};

// Whether the request maps a page. Kernels before 5.14 refuse it; qemu's user-mode emulator takes
// it as a hint, answers success and maps nothing.
bool kernelPrefaults() {
#ifdef MADV_POPULATE_WRITE
    const FreshPages probe(1);
    return madvise(probe.at(0), probe.pageSize(), MADV_POPULATE_WRITE) == 0 && probe.mapped()[0];
#else
    return false;
#endif
}

TEST(Prefault, MapsTheWholePagesInsideTheRangeAndNoOthers) {
    if (!kernelPrefaults()) {
        GTEST_SKIP() << "this system does not prefault on request";
    }
    const FreshPages pages(64);
    // From the middle of page 2 to the middle of page 40: pages 3 to 39 lie wholly inside.
    const size_t half = pages.pageSize() / 2;
    prefaultForWriting(pages.at(2) + half, 38 * pages.pageSize());
    const std::vector<bool> mapped = pages.mapped();
    for (size_t page = 0; page < mapped.size(); ++page) {
        EXPECT_EQ(mapped[page], page >= 3 && page <= 39) << "page " << page;
    }
}

TEST(Prefault, LeavesSmallRangesToFaultAsUsual) {
    constexpr size_t SMALL_BYTES = size_t{48} << 10;
    const FreshPages pages(2 + SMALL_BYTES / static_cast<size_t>(sysconf(_SC_PAGESIZE)));
    prefaultForWriting(pages.at(0), SMALL_BYTES);
    for (const bool mapped : pages.mapped()) {
        EXPECT_FALSE(mapped);
    }
}

} // namespace

} // namespace yammle
