#pragma once

#include <cstdint>
#include <optional>

#include "common/settings/argb_color.h"
#include "common/settings/theme_palette.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline settings {

// The palette last applied (auroraTeal until the first apply): the
// application-wide colours every view reads.
const ThemePalette& currentPalette();

// The current palette's border at opacity 0.35, for faint lines.
ArgbColor faintBorder();

// Incremented by every apply; views listen to it and repaint.
platform::ValueNotifier<std::int64_t>& paletteRevision();

// The preset the user has selected (custom while the palette editor previews).
platform::ValueNotifier<ThemePreset>& currentThemePreset();

// The user's custom palette in memory, or none.
const std::optional<ThemePalette>& customPalette();

// Makes `palette` current and increments paletteRevision.
void applyThemePalette(const ThemePalette& palette);

// Applies the preset's palette (for custom: the custom palette, else
// auroraTeal), selects it, sets the system-bar style and stores its name under
// "live_theme".
void selectThemePreset(ThemePreset preset);

// Keeps `palette` as the custom palette, stores its JSON form under
// "custom_palette" and selects the custom preset.
void saveCustomPalette(const ThemePalette& palette);

// Start-up: reads the custom palette ("custom_palette"; one that cannot be
// decoded or built is left out, with a log line) and the selected preset ("live_theme"; an
// unknown or missing name means auroraTeal) and applies it as
// selectThemePreset does, without storing anything.
void loadThemePalette();

}  // namespace orvane::common::settings
