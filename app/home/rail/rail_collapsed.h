#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::home {

// Whether the home rails are collapsed to their toggle: one flag for every
// home rail of the process, false at start, not stored.
platform::ValueNotifier<bool>& railCollapsed();

}  // namespace orvane::home
