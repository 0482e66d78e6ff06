#pragma once

#include <functional>

#include "common/settings/argb_color.h"
#include "common/settings/theme_palette.h"

namespace orvane::common::inline settings {

// How the platform's status and navigation bars look under a palette.
struct SystemBarStyle {
  ArgbColor navigationBarColor;
  ArgbColor statusBarColor;
  Brightness statusBarBrightness = Brightness::dark;
  Brightness statusBarIconBrightness = Brightness::light;
  Brightness navigationBarIconBrightness = Brightness::light;

  friend bool operator==(const SystemBarStyle&, const SystemBarStyle&) = default;
};

// The bar style of a palette: both bars in the background colour (the status
// bar transparent on OpenHarmony), the status bar's brightness that of the
// palette, and the icons in the opposite brightness so that they stay legible.
SystemBarStyle systemBarStyleFor(const ThemePalette& palette);

// Receives the bar style on platforms that have system bars (see ports.h).
using SystemBarStyleHandler = std::function<void(const SystemBarStyle&)>;

// Hands the palette's bar style to the system bars' handler, when there is one.
void applySystemBarStyle(const ThemePalette& palette);

}  // namespace orvane::common::settings
