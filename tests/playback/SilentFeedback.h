// Planner feedback that shows nothing, for Play commands run without a window.
#pragma once

#include "sequence/PlannerFeedback.h"

class SilentFeedback final : public PlannerFeedback {
  public:
    void showAttempt(int32_t /*attempt*/) override {}
    void showStatus(std::string_view /*text*/) override {}
    void showDuration(int32_t /*durationMs*/) override {}
    void pollOneEvent() override {}
};
