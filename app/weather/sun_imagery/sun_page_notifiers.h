#pragma once

#include <array>
#include <optional>

#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The time window of the Sun page's time-lapse, shared with the flare history
// and the time-range pickers of other pages (1 day at first).
platform::ValueNotifier<base::Duration>& sunTimeWindow();
// The UTC time of the time-lapse frame on screen; none without a time-lapse.
platform::ValueNotifier<std::optional<base::DateTime>>& shownSunFrameTime();
// A UTC moment another view asks the Sun page to show (a tapped flare).
platform::ValueNotifier<std::optional<base::DateTime>>& sunJumpRequest();

// The windows the time-range picker offers, in its order.
const std::array<base::Duration, 5>& sunTimeWindowChoices();

}  // namespace orvane::weather
