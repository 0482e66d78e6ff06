/*
 * Checks that the application theme takes on the selected preset's colours while a follow handle
 * is held, and keeps its last colours once the handle is gone.
 */
#include "common/widgets/controls/theme_bridge.h"

#include <gtest/gtest.h>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::common {
namespace {

TEST(ThemeBridge, EveryPresetReachesTheApplicationTheme) {
  auto handle = followThemePalette();
  // Switching twice under one handle shows that the theme keeps following after the first change.
  for (const ThemePreset preset : {ThemePreset::auroraTeal, ThemePreset::daylight}) {
    selectThemePreset(preset);
    const ThemePalette& palette = builtInPalette(preset);
    const auto& colors = platform::ui::Theme::application().colors();
    EXPECT_EQ(colors.background, toQColor(palette.background));
    EXPECT_EQ(colors.accent, toQColor(palette.accent));
    EXPECT_EQ(colors.off, toQColor(palette.off));
    EXPECT_EQ(colors.statusBad, toQColor(palette.statusBad));
    // The theme and the palette have separate brightness enums, so each is reduced to "is light"
    // before comparing.
    EXPECT_EQ(colors.brightness == platform::ui::Brightness::light, palette.brightness == Brightness::light);
  }
}

TEST(ThemeBridge, StopsFollowingWhenTheHandleGoes) {
  selectThemePreset(ThemePreset::auroraTeal);
  {
    // The handle lives just for this block. The later change to daylight must leave the auroraTeal
    // background in place.
    auto handle = followThemePalette();
  }
  selectThemePreset(ThemePreset::daylight);
  EXPECT_EQ(platform::ui::Theme::application().colors().background,
            toQColor(builtInPalette(ThemePreset::auroraTeal).background));
}

}  // namespace
}  // namespace orvane::common
