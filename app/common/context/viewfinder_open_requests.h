#pragma once

#include <cstdint>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// Asks the home page to switch the viewfinder on: whoever wants the
// viewfinder open increments it; the home page listens.
platform::ValueNotifier<std::int64_t>& viewfinderOpenRequests();

}  // namespace orvane::common::context
