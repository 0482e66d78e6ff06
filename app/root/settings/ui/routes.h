#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::root {

// The root's settings pages by name: "root.units_formats" (units and
// formats) and "root.language_settings" (interface language). Each opens as
// a page route; from inside a settings pane, openPage places them in the pane
// stack instead.
inline constexpr const char* kUnitsFormatsRoute = "root.units_formats";
inline constexpr const char* kLanguageSettingsRoute = "root.language_settings";

void registerSettingsRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::root
