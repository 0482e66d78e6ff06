#include "common/widgets/controls/theme_bridge.h"

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::common::inline widgets {

platform::ui::ThemeColors themeColorsOf(const ThemePalette& palette) {
  platform::ui::ThemeColors colors;
  colors.brightness = palette.brightness;
  // Each generic role takes the palette colour of its name; a role the palette
  // lacks fails to compile here.
#define ORVANE_COPY_THEME_ROLE(role, defaultArgb) colors.role = toQColor(palette.role);
  ORVANE_THEME_COLOR_ROLES(ORVANE_COPY_THEME_ROLE)
#undef ORVANE_COPY_THEME_ROLE
  return colors;
}

platform::ListenerHandle followThemePalette() {
  auto apply = [] { platform::ui::Theme::application().setColors(themeColorsOf(currentPalette())); };
  apply();
  return paletteRevision().addListener(apply);
}

}  // namespace orvane::common::widgets
