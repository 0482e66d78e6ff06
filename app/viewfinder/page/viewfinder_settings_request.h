#pragma once

#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// The anchor at which the viewfinder is asked to open its settings, none
// when nothing waits: the home menu's feature opener sets it, the viewfinder
// takes it when shown. Process-wide, empty at start.
platform::ValueNotifier<std::optional<std::string>>& pendingViewfinderSettingsRequest();

}  // namespace orvane::viewfinder
