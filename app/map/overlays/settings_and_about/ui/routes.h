#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::map {

// The settings page as the home menu opens it.
inline constexpr const char* kSettingsIndexRoute = "SettingsPage";
// The appearance page the settings index opens: the glass look and the themes.
inline constexpr const char* kAppearanceRoute = "AppearancePage";
// The about page of the home menu.
inline constexpr const char* kAboutRoute = "AboutPage";

void registerSettingsAndAboutRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::map
