#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::home {

// The pages of the home shell that open by name: the home menu drawer and the
// home search sheet (places, features, markers).
inline constexpr const char* kHomeMenuRoute = "home.menu";
inline constexpr const char* kHomeSearchRoute = "home.search";

// Tells the user that `what` is not in this version: logs "[home] <what> is
// not available" and shows "home_not_available" for two seconds.
void showNotAvailable(const QWidget* context, std::string_view what);

// Opens the page registered under `name` on the root navigator; a name that
// the root navigator does not know is shown as not available.
void openHomeRoute(const QWidget* context, const std::string& name, nlohmann::json arguments = nullptr);

// The search button's action: closes the map's floating panel and opens the
// home search sheet.
void openHomeSearch(const QWidget* context);

// The menu button's action: closes the map's transient popups and selection
// and every open overlay sheet (newest first),
// recounts the unread feedback replies and opens the home menu drawer.
void openHomeMenu(const QWidget* context);

}  // namespace orvane::home
