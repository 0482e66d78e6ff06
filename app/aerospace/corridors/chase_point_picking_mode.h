#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// Whether the user is picking the chase point on the map: the corridor view
// sets it while the pick is on (false at start). Created on first use.
platform::ValueNotifier<bool>& chasePointPickingMode();

}  // namespace orvane::aerospace
