#include "common/widgets/controls/theme_bridge.h"

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::common::inline widgets {

platform::ui::ThemeColors themeColorsOf(const ThemePalette& palette) {
  platform::ui::ThemeColors colors;
  colors.brightness =
      palette.brightness == Brightness::light ? platform::ui::Brightness::light : platform::ui::Brightness::dark;
  colors.background = toQColor(palette.background);
  colors.surface = toQColor(palette.surface);
  colors.surfaceAlt = toQColor(palette.surfaceAlt);
  colors.border = toQColor(palette.border);
  colors.text = toQColor(palette.text);
  colors.dimText = toQColor(palette.dimText);
  colors.accent = toQColor(palette.accent);
  colors.accentInk = toQColor(palette.accentInk);
  colors.accentSoft = toQColor(palette.accentSoft);
  colors.accentBorder = toQColor(palette.accentBorder);
  colors.off = toQColor(palette.off);
  colors.sun = toQColor(palette.sun);
  colors.moon = toQColor(palette.moon);
  colors.milkyWayCore = toQColor(palette.milkyWayCore);
  colors.milkyWay = toQColor(palette.milkyWay);
  colors.satellite = toQColor(palette.satellite);
  colors.airplane = toQColor(palette.airplane);
  colors.rocket = toQColor(palette.rocket);
  colors.rocketSunlit = toQColor(palette.rocketSunlit);
  colors.statusGood = toQColor(palette.statusGood);
  colors.statusCaution = toQColor(palette.statusCaution);
  colors.statusBad = toQColor(palette.statusBad);
  colors.selectionRed = toQColor(palette.selectionRed);
  colors.guide = toQColor(palette.guide);
  colors.guideInk = toQColor(palette.guideInk);
  colors.datePast = toQColor(palette.datePast);
  colors.dateToday = toQColor(palette.dateToday);
  colors.dateFuture = toQColor(palette.dateFuture);
  return colors;
}

platform::ListenerHandle followThemePalette() {
  auto apply = [] { platform::ui::Theme::application().setColors(themeColorsOf(currentPalette())); };
  apply();
  return paletteRevision().addListener(apply);
}

}  // namespace orvane::common::widgets
