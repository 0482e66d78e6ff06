#pragma once

#include "base/duration.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// How far the front-page tide charts look ahead, whole days (1, 3, 7 or 16);
// 1 day until the user picks another span. UI thread only.
platform::ValueNotifier<base::Duration>& tideChartSpan();

}  // namespace orvane::weather
