// A PlannerFeedback that records the planner's calls, for checking their order.
#pragma once

#include "sequence/PlannerFeedback.h"

#include <string>
#include <vector>

namespace yammle {

// Every call becomes one line ("attempt 1", "poll", "criteria searching", "duration 7600"), except
// that attempts past keptAttempts are only counted, so that long runs stay small.
class RecordingFeedback final : public PlannerFeedback {
  public:
    explicit RecordingFeedback(int32_t keptAttempts = 100) : keptAttempts(keptAttempts) {}

    void showAttempt(int32_t attempt) override {
        ++attemptCalls;
        highestAttempt = std::max(highestAttempt, attempt);
        if (attempt <= keptAttempts) {
            calls.push_back("attempt " + std::to_string(attempt));
        }
    }
    void showCriteria(CriteriaStatus status) override {
        calls.push_back(status == CriteriaStatus::Unmet ? "criteria unmet" : "criteria searching");
    }
    void showDuration(int32_t durationMs) override {
        calls.push_back("duration " + std::to_string(durationMs));
    }
    void betweenAttempts() override {
        ++pollCalls;
        if (attemptCalls <= keptAttempts) {
            calls.push_back("poll");
        }
    }

    std::vector<std::string> calls;
    int32_t attemptCalls = 0;
    int32_t pollCalls = 0;
    int32_t highestAttempt = 0;

  private:
    int32_t keptAttempts;
};

} // namespace yammle
