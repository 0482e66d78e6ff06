#pragma once

#include <array>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// How far back the space-weather alert list reaches: app-wide, created with
// 7 days, kept for the life of the process and never stored; a zero duration
// shows every alert. The list follows its changes.
platform::ValueNotifier<base::Duration>& spaceWeatherAlertRange();

// The ranges the picker offers, in order: 1, 3, 7 and 14 days, then all (zero).
inline const std::array<base::Duration, 5> kAlertRangeChoices{
    base::Duration::days(1), base::Duration::days(3), base::Duration::days(7), base::Duration::days(14),
    base::Duration()};

}  // namespace orvane::weather
