#pragma once

#include <optional>

#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/viewfinder_body_layout.h"

namespace orvane::viewfinder {

// The viewfinder's current aim for other features: replaced by the page's
// body on every rebuild, none while no viewfinder page shows (the page clears
// it when it goes).
platform::ValueNotifier<std::optional<ViewfinderAim>>& viewfinderAimRecord();

}  // namespace orvane::viewfinder
