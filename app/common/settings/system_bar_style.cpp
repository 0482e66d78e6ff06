#include "common/settings/system_bar_style.h"

#include "common/settings/ports.h"
#include "common/settings/theme_platform.h"

namespace orvane::common::inline settings {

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

void applySystemBarStyle(const ThemePalette& palette) {
  if (const auto& handler = settingsSystemBarsPort.get().systemBarStyleHandler) handler(systemBarStyleFor(palette));
}

}  // namespace orvane::common::settings
