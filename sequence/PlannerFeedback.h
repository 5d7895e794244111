// How the segment planner reports its progress: a host with a window shows it, others need not.
#pragma once

#include <cstdint>

namespace yammle {

// Each report does nothing unless a feedback overrides it, so that one without a window
// overrides only what it keeps.
// Whether the segments being planned can meet the settings' criteria.
enum class CriteriaStatus {
    Searching, // the first attempts are made
    Unmet,     // every reported attempt failed: the planner goes on, shortening the sequence
};

class PlannerFeedback {
  public:
    virtual ~PlannerFeedback() = default;
    virtual void showAttempt(int32_t /*attempt*/) {} // 1..20000
    virtual void showCriteria(CriteriaStatus /*status*/) {}
    virtual void showDuration(int32_t /*durationMs*/) {} // after a shortening
    virtual void betweenAttempts() {} // a host may handle what is pending (its window's events)
};

} // namespace yammle
