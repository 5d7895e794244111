// A run of samples read from the front, a block at a time.
#include "audio/SampleSource.h"

#include <algorithm>

namespace yammle {

size_t BufferSource::read(std::span<double> out) {
    const size_t count = std::min(out.size(), samples_.size());
    std::copy_n(samples_.begin(), count, out.begin());
    samples_ = samples_.subspan(count);
    return count;
}

} // namespace yammle
