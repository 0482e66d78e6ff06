#pragma once

#include <cstdint>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// Grows by one every minute while the planning time follows now (the home
// page's minute tick): views that show "now" listen to it and recompute.
platform::ValueNotifier<std::int64_t>& nowTickCounter();

}  // namespace orvane::common::context
