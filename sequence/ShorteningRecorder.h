// Planner feedback without a window: keeps only the duration a shortening arrived at.
#pragma once

#include "sequence/PlannerFeedback.h"

#include <cstdint>
#include <optional>

namespace yammle {

class ShorteningRecorder final : public PlannerFeedback {
  public:
    void showDuration(int32_t durationMs) override { shortenedMs = durationMs; }

    // The duration after the last shortening since the previous call, if there was one.
    [[nodiscard]] std::optional<int32_t> takeShortening();

  private:
    std::optional<int32_t> shortenedMs;
};

} // namespace yammle
