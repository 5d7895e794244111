// Planner feedback without a window: keeps only the duration a shortening arrived at.
#include "sequence/ShorteningRecorder.h"

namespace yammle {

std::optional<int32_t> ShorteningRecorder::takeShortening() {
    std::optional<int32_t> taken = shortenedMs;
    shortenedMs.reset();
    return taken;
}

} // namespace yammle
