#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::common::inline settings {

// The ephemeris settings page, as the settings index and the night-sky views open it.
inline constexpr const char* kEphemerisSettingsRoute = "EphemerisSettingsPage";

void registerEphemerisSettingsRoutes(platform::ui::RouteRegistry& registry);

// Lets the views below the settings open the page: the opener pushes its
// route on the navigator above the asking view. Start-up calls it once.
void registerEphemerisSettingsOpener();

}  // namespace orvane::common::settings
