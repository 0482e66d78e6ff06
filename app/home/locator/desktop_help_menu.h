#pragma once

#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/host_channel_names.h"

namespace orvane::home {

// The channel on which the desktop host's Help menu calls the application.
using platform::kDesktopMenuChannel;

// Answers a call of the host's menu bar, for the home page shown now; without
// a home page every call answers nothing. "search" ({"query", "limit"})
// answers the ranked features as a list of {"id", "title"} (an empty list for
// an empty query); "openFeature" (an id) opens the feature; "showAllHelp" (a
// text) opens the feature index page searching for it; any other method
// answers nothing. Unreadable arguments fail with a PlatformError naming the
// method and the argument.
QCoro::Task<nlohmann::json> handleDesktopMenuCall(std::string method, nlohmann::json arguments);

// Makes handleDesktopMenuCall the application's handler of the channel, and
// removes it again.
void installDesktopHelpMenu();
void removeDesktopHelpMenu();

}  // namespace orvane::home
