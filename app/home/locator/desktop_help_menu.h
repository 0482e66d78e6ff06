#pragma once

#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::home {

// The channel on which the desktop host's Help menu calls the application.
inline constexpr const char* kDesktopMenuChannel = "orvane/desktop_menu";

// Answers a call of the host's Help menu, for the home page shown now:
// "search" ({"query", "limit"}) answers the ranked features as a list of
// {"id", "title"} (nothing without a home page, an empty list for an empty
// query); "openFeature" (an id) opens the feature; "showAllHelp" (a text)
// opens the feature index page searching for it. Unreadable arguments fail
// with a PlatformError naming the method and the argument; another method
// is not implemented.
QCoro::Task<nlohmann::json> answerDesktopHelpMenu(std::string method, nlohmann::json arguments);

// Makes answerDesktopHelpMenu the application's handler of the channel.
void installDesktopHelpMenu();

}  // namespace orvane::home
