// Planner feedback that shows nothing, for plannings run without a window.
#pragma once

#include "sequence/PlannerFeedback.h"

namespace yammle {

class SilentPlannerFeedback final : public PlannerFeedback {
  public:
    void showAttempt(int32_t /*attempt*/) override {}
    void showStatus(std::string_view /*text*/) override {}
    void showDuration(int32_t /*durationMs*/) override {}
    void pollOneEvent() override {}
};

} // namespace yammle
