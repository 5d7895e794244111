// What a fresh start from the command line needs besides the state: the seed, the feedback.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "sequence/ShorteningRecorder.h"

#include <cstdint>

namespace yammle {

// The requested seed, or one from std::random_device, which is printed as "seed: N".
[[nodiscard]] uint32_t chooseSeed(const GeneratorRequest& request, Console& console);

// Tells the user, in one line, that a planning shortened the sequence (sequenceNumber 0: the
// only sequence of the run).
void reportShortening(ShorteningRecorder& recorder, int32_t sequenceNumber, Console& console);

} // namespace yammle
