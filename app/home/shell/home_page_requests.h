#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::home {

// Requests to the home page from the menus, the tour and the locator. The
// counters are incremented by whoever asks; the value notifiers are set by
// the asker and set back to none by the home page once it took the request.
// (Opening the viewfinder is asked through common::viewfinderOpenRequests.)

// Each increment asks the home page to close the viewfinder.
platform::ValueNotifier<std::int64_t>& viewfinderCloseRequests();
// A feature route the home page is asked to open.
platform::ValueNotifier<std::optional<std::string>>& featureRouteRequest();
// A coach-mark topic id the home page is asked to show.
platform::ValueNotifier<std::optional<std::string>>& coachMarkRequest();

}  // namespace orvane::home
