/*
 * Holds the current palette, the selected preset and the user's custom palette in one shared
 * state, and ties them to the preferences. Selecting a preset and loading at start-up both run
 * through showPreset, which applies the palette, announces the preset and then styles the system
 * bar; only the selecting path stores the preset's name. Saving a custom palette ends in selecting
 * it. Until loadThemePalette has run, readers get auroraTeal and no custom palette.
 */
#include "common/settings/theme_state.h"

#include <exception>
#include <string>

#include "base/json_parse.h"
#include "common/settings/system_bar_style.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline settings {
namespace {

constexpr const char* kCustomPaletteKey = "custom_palette";
constexpr const char* kLiveThemeKey = "live_theme";
constexpr double kFaintBorderOpacity = 0.35;

struct ThemeState {
  ThemePalette palette = builtInPalette(ThemePreset::auroraTeal);
  platform::ValueNotifier<std::int64_t> revision{0};
  platform::ValueNotifier<ThemePreset> preset{ThemePreset::auroraTeal};
  std::optional<ThemePalette> custom;
};

ThemeState& state() {
  static ThemeState theme;
  return theme;
}

// For custom the reference may point into state().custom, so it must not be kept across an
// assignment to that member.
const ThemePalette& paletteForPreset(ThemePreset preset) {
  if (preset != ThemePreset::custom) return builtInPalette(preset);
  const auto& custom = state().custom;
  return custom ? *custom : builtInPalette(ThemePreset::auroraTeal);
}

// Applies the preset's palette and shows it as selected, storing nothing.
void showPreset(ThemePreset preset) {
  // A copy, because the palette is still needed for the system bar after the revision's listeners
  // have been told, and the source may lie in state().custom.
  const ThemePalette palette = paletteForPreset(preset);
  applyThemePalette(palette);
  state().preset.setValue(preset);
  applySystemBarStyle(palette);
}

std::optional<ThemePalette> readCustomPalette() {
  const auto stored = platform::Preferences::instance().getString(kCustomPaletteKey);
  if (!stored) return std::nullopt;
  try {
    // Not JSON, another shape or a member of a wrong type: the whole stored
    // palette is dropped (and said), custom then shows auroraTeal.
    return themePaletteFromJson(base::parseJson<nlohmann::ordered_json>(*stored));
  } catch (const std::exception& error) {
    platform::logLine(std::string("theme: stored custom palette ignored: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace

const ThemePalette& currentPalette() { return state().palette; }

ArgbColor faintBorder() { return state().palette.border.withOpacity(kFaintBorderOpacity); }

platform::ValueNotifier<std::int64_t>& paletteRevision() { return state().revision; }

platform::ValueNotifier<ThemePreset>& currentThemePreset() { return state().preset; }

const std::optional<ThemePalette>& customPalette() { return state().custom; }

void applyThemePalette(const ThemePalette& palette) {
  ThemeState& theme = state();
  // The palette is replaced before the revision rises, so a listener that repaints on the new
  // number reads the new colours.
  theme.palette = palette;
  theme.revision.setValue(theme.revision.value() + 1);
}

void selectThemePreset(ThemePreset preset) {
  showPreset(preset);
  platform::Preferences::instance().setString(kLiveThemeKey, std::string(themePresetName(preset)));
}

void saveCustomPalette(const ThemePalette& palette) {
  ThemePalette custom = palette;
  custom.preset = ThemePreset::custom;
  // Must be set before the preset is selected: paletteForPreset reads it from here and would
  // otherwise show the previous custom palette, or auroraTeal if there was none.
  state().custom = custom;
  platform::Preferences::instance().setString(kCustomPaletteKey, paletteToJson(custom).dump());
  selectThemePreset(ThemePreset::custom);
}

void loadThemePalette() {
  // Read first, since a stored preset of custom is resolved through this value in showPreset.
  state().custom = readCustomPalette();
  const auto stored = platform::Preferences::instance().getString(kLiveThemeKey);
  showPreset(themePresetByName(stored.value_or("")));
}

}  // namespace orvane::common::settings
