#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::home {

// True while a tools page with its own step profile is active in the
// date-time panel: its hosts then size the level unit from the window height
// instead of the fixed 74 px.
platform::ValueNotifier<bool>& pageProfileActive();

}  // namespace orvane::home
