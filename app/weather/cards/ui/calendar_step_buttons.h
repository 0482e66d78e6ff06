#pragma once

// The step buttons are shared with the sky event calendar's list.
#include "common/widgets/cards/calendar_step_buttons.h"

namespace orvane::weather {
using common::CalendarStepButtons;
}  // namespace orvane::weather
