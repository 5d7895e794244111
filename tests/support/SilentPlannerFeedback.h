// Planner feedback that shows nothing, for tests and benchmarks that plan without a window.
#pragma once

#include "sequence/PlannerFeedback.h"

namespace yammle {

class SilentPlannerFeedback final : public PlannerFeedback {};

} // namespace yammle
