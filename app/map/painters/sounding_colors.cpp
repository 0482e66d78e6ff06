/*
 * Gives each sounding trace its colour for the current theme, choosing between two fixed values by
 * how light the palette's text is.
 */
#include "map/painters/sounding_colors.h"

#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::map {

namespace {

double channelLinear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Reads the palette on every call, so a theme change takes effect the next time a colour is asked
// for; a stored result would go stale. White text has luminance 1 and takes the first value, black
// text has 0 and takes the second.
QColor pick(QRgb onDark, QRgb onLight) {
  const QColor text = common::toQColor(common::currentPalette().text);
  const double luminance = 0.2126 * channelLinear(text.red()) + 0.7152 * channelLinear(text.green()) +
                           0.0722 * channelLinear(text.blue());
  return QColor::fromRgb(luminance > 0.5 ? onDark : onLight);
}

}  // namespace

QColor soundingTemperatureColor() { return pick(0xFF8A80, 0xD32F2F); }
QColor soundingDewPointColor() { return pick(0x64FFDA, 0x00796B); }
QColor soundingCapeColor() { return pick(0xFFB74D, 0xE64A19); }
QColor soundingCinColor() { return pick(0x81D4FA, 0x1976D2); }
QColor soundingParcelColor() { return pick(0xFFE082, 0xFF6F00); }
QColor soundingDryAdiabatColor() { return pick(0xFFB74D, 0xD84315); }
QColor soundingMoistAdiabatColor() { return pick(0x81D4FA, 0x1565C0); }

}  // namespace orvane::map
