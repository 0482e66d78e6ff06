#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/duration.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// The span that the app's replays run over (the live Moon's time-lapse among
// them): 24 hours at start; its selector offers animationSpanChoices().
// Process-wide, UI thread.
platform::ValueNotifier<base::Duration>& animationSpan();

// 8 hours, 24 hours, 2 days, 4 days and 7 days, in this order.
const std::array<base::Duration, 5>& animationSpanChoices();

// "8h", "24h", "2d": whole hours below two days, else whole days, with the
// locale's unit letters.
std::string animationSpanLabel(base::Duration span, std::string_view localeName);

}  // namespace orvane::common::context
