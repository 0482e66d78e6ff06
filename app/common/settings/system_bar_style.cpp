#include "common/settings/system_bar_style.h"

#include <utility>

#include "common/settings/theme_platform.h"

namespace orvane::common::inline settings {
namespace {

SystemBarStyleHandler& installedHandler() {
  static SystemBarStyleHandler handler;
  return handler;
}

}  // namespace

SystemBarStyle systemBarStyleFor(const ThemePalette& palette) {
  const bool light = palette.brightness == Brightness::light;
  const Brightness icons = light ? Brightness::dark : Brightness::light;
  return SystemBarStyle{
      .navigationBarColor = palette.background,
      .statusBarColor = isHarmonyOs() ? ArgbColor{0x00000000} : palette.background,
      .statusBarBrightness = palette.brightness,
      .statusBarIconBrightness = icons,
      .navigationBarIconBrightness = icons,
  };
}

void setSystemBarStyleHandler(SystemBarStyleHandler handler) { installedHandler() = std::move(handler); }

void applySystemBarStyle(const ThemePalette& palette) {
  if (const auto& handler = installedHandler()) handler(systemBarStyleFor(palette));
}

}  // namespace orvane::common::settings
