// How the segment planner reports its progress: the window shows it, the renderer may not.
#pragma once

#include <cstdint>
#include <string_view>

namespace yammle {

class PlannerFeedback {
  public:
    virtual ~PlannerFeedback() = default;
    virtual void showAttempt(int32_t attempt) = 0;      // 1..20000
    virtual void showStatus(std::string_view text) = 0; // "" or "Cannot Meet Criteria!"
    virtual void showDuration(int32_t durationMs) = 0;  // after a shortening
    virtual void pollOneEvent() = 0;                    // handle at most one pending UI event
};

} // namespace yammle
