#pragma once

#include <cstdint>
#include <optional>

#include "common/settings/argb_color.h"
#include "common/settings/theme_palette.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline settings {

// The colours every view reads, set from the current palette. faintBorder is
// the border colour at opacity 0.35.
struct AppColors {
  ArgbColor background;
  ArgbColor surface;
  ArgbColor surfaceAlt;
  ArgbColor border;
  ArgbColor text;
  ArgbColor dimText;
  ArgbColor accent;
  ArgbColor accentInk;
  ArgbColor accentSoft;
  ArgbColor accentBorder;
  ArgbColor sun;
  ArgbColor moon;
  ArgbColor milkyWayCore;
  ArgbColor milkyWay;
  ArgbColor satellite;
  ArgbColor airplane;
  ArgbColor rocket;
  ArgbColor rocketSunlit;
  ArgbColor statusGood;
  ArgbColor statusCaution;
  ArgbColor statusBad;
  ArgbColor selectionRed;
  ArgbColor guide;
  ArgbColor datePast;
  ArgbColor dateToday;
  ArgbColor dateFuture;
  ArgbColor faintBorder;

  friend bool operator==(const AppColors&, const AppColors&) = default;
};

// The palette last applied (auroraTeal until the first apply).
const ThemePalette& currentPalette();

// The application-wide colours of the current palette.
const AppColors& appColors();

// Incremented by every apply; views listen to it and repaint.
platform::ValueNotifier<std::int64_t>& paletteRevision();

// The preset the user has selected (custom while the palette editor previews).
platform::ValueNotifier<ThemePreset>& currentThemePreset();

// The user's custom palette in memory, or none.
const std::optional<ThemePalette>& customPalette();

// Makes `palette` current: sets the application-wide colours and increments
// paletteRevision.
void applyThemePalette(const ThemePalette& palette);

// Applies the preset's palette (for custom: the custom palette, else
// auroraTeal), selects it, sets the system-bar style and stores its name under
// "live_theme".
void selectThemePreset(ThemePreset preset);

// Keeps `palette` as the custom palette, stores its JSON form under
// "custom_palette" and selects the custom preset.
void saveCustomPalette(const ThemePalette& palette);

// Start-up: reads the custom palette ("custom_palette"; one that cannot be
// decoded or built is left out) and the selected preset ("live_theme"; an
// unknown or missing name means auroraTeal) and applies it as
// selectThemePreset does, without storing anything.
void loadThemePalette();

}  // namespace orvane::common::settings
