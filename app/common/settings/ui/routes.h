#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::common::inline settings {

// The ephemeris settings page, as the settings index and the night-sky views open it.
inline constexpr const char* kEphemerisSettingsRoute = "EphemerisSettingsPage";

void registerEphemerisSettingsRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::common::settings
