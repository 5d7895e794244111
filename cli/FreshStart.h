// What a fresh start from the command line needs besides the state: the seed, the feedback.
#pragma once

#include "cli/Commands.h"
#include "cli/Console.h"
#include "sequence/PlannerFeedback.h"

#include <cstdint>
#include <optional>

namespace yammle {

// The requested seed, or one from std::random_device, which is printed as "seed: N".
[[nodiscard]] uint32_t chooseSeed(const GeneratorRequest& request, Console& console);

// Planner feedback without a window: keeps only the duration a shortening arrived at.
class ShorteningRecorder final : public PlannerFeedback {
  public:
    void showDuration(int32_t durationMs) override { shortenedMs = durationMs; }

    // The duration after the last shortening since the previous call, if there was one.
    [[nodiscard]] std::optional<int32_t> takeShortening();

  private:
    std::optional<int32_t> shortenedMs;
};

// Tells the user, in one line, that a planning shortened the sequence (sequenceNumber 0: the
// only sequence of the run).
void reportShortening(ShorteningRecorder& recorder, int32_t sequenceNumber, Console& console);

} // namespace yammle
