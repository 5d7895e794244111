// What a fresh start from the command line needs besides the state: the seed, the feedback.
#include "cli/FreshStart.h"

#include <random>
#include <string>

namespace yammle {

uint32_t chooseSeed(const GeneratorRequest& request, Console& console) {
    if (request.seed) {
        return *request.seed;
    }
    std::random_device device;
    const uint32_t seed = device();
    console.message("seed: " + std::to_string(seed));
    return seed;
}

void reportShortening(ShorteningRecorder& recorder, int32_t sequenceNumber, Console& console) {
    const std::optional<int32_t> shortenedMs = recorder.takeShortening();
    if (!shortenedMs) {
        return;
    }
    const std::string which =
        sequenceNumber > 0 ? "sequence " + std::to_string(sequenceNumber) : "the sequence";
    console.message("yammle: the segment criteria could not be met; " + which +
                    " was shortened to " + std::to_string(*shortenedMs) + " ms");
}

} // namespace yammle
