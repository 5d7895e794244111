// What the commands need of the window's controls: read a value, set one without an event.
#pragma once

#include "app/ControlId.h"

#include <cstdint>

namespace yammle {

class ControlPanel {
  public:
    virtual ~ControlPanel() = default;
    // A slider's value, a check box's state (1 ticked, 0 unticked) or the progress bar's value.
    [[nodiscard]] virtual int32_t controlValue(ControlId id) const = 0;
    // Sets a slider, check box or progress bar. A value set this way raises no control event.
    virtual void setControlValue(ControlId id, int32_t value) = 0;
};

} // namespace yammle
