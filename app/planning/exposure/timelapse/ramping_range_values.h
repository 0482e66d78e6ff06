#pragma once

#include <functional>

#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The ramping limits and the plan aperture of the shared exposure settings.
RampingRangeValues currentRampingRangeValues();

// Calls `onChange` whenever one of those values changes, until the handle
// goes.
platform::ListenerHandle listenToRampingRanges(const std::function<void()>& onChange);

}  // namespace orvane::planning
