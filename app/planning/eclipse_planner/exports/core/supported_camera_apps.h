#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::planning {

// A camera-control app the exposure plan exports are written for. The app
// name is a message key where the app's name is translated, else the name.
struct SupportedApp {
  std::string_view iconAsset;
  std::optional<std::string_view> lightIconAsset;
  std::string_view appName;
  bool appNameIsKey = false;
  std::string_view makerKey;
};

// The apps in the order the export sheet lists them.
inline constexpr std::array<SupportedApp, 2> kSupportedCameraApps = {{
    {"images/app_monitor_plus.png", std::nullopt, "Monitor+", false, "eclipse_exposure_app_brand_sony"},
    {"images/app_imaging_console_dark.png", "images/app_imaging_console_light.png",
     "eclipse_exposure_app_imaging_console", true, "eclipse_exposure_app_brand_nikon"},
}};

// The icon asset of the app for the palette: the light one in a light
// palette when the app has one.
constexpr std::string_view supportedAppIcon(const SupportedApp& app, bool lightPalette) {
  return lightPalette && app.lightIconAsset ? *app.lightIconAsset : app.iconAsset;
}

}  // namespace orvane::planning
