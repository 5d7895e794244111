// How the segment planner reports its progress: the window shows it, the renderer may not.
#pragma once

#include <cstdint>
#include <string_view>

namespace yammle {

// Each report does nothing unless a feedback overrides it, so that one without a window
// overrides only what it keeps.
class PlannerFeedback {
  public:
    virtual ~PlannerFeedback() = default;
    virtual void showAttempt(int32_t /*attempt*/) {}      // 1..20000
    virtual void showStatus(std::string_view /*text*/) {} // "" or "Cannot Meet Criteria!"
    virtual void showDuration(int32_t /*durationMs*/) {}  // after a shortening
    virtual void pollOneEvent() {}                        // handle at most one pending UI event
};

} // namespace yammle
