/*
 * Rates a place's night sky from its artificial brightness. The brightness becomes a sky quality,
 * the quality a class, and the badge joins that class to a palette colour and a text colour chosen
 * by the fill's luminance.
 */
#include "common/sky/core/bortle_class.h"

#include <cmath>

#include "common/sky/core/light_pollution_palette.h"

namespace orvane::common::inline sky {

namespace {

// The natural sky's own brightness and the luminance of 0 mag/arcsec², mcd/m².
constexpr double kNaturalSky = 0.171168465;
constexpr double kZeroMagnitude = 1.08e8;
// Text on a fill brighter than this is black.
constexpr double kDarkTextLuminance = 0.45;

// Upper SQM limits of classes 9 down to 2.
constexpr double kClassLimits[] = {17.8, 18.38, 18.91, 19.5, 20.49, 21.69, 21.89, 21.99};

// Undoes the sRGB transfer curve for one 0 to 255 channel, so that the weighted sum in
// relativeLuminance works on linear light.
double linearChannel(std::uint32_t value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double sqmFromBrightness(double brightness) {
  // Brightness 0 leaves only the natural sky and gives 22.0, which is class 1.
  return std::log10((brightness + kNaturalSky) / kZeroMagnitude) / -0.4;
}

int bortleClassFromSqm(double sqm) {
  if (std::isnan(sqm)) return 1;
  for (int i = 0; i < static_cast<int>(std::size(kClassLimits)); ++i) {
    // Limits must stay ascending, as the first one above the quality wins. The test is strict:
    // 17.8 itself is class 8.
    if (sqm < kClassLimits[i]) return 9 - i;
  }
  return 1;
}

int bortleClassOf(double brightness) { return bortleClassFromSqm(sqmFromBrightness(brightness)); }

double relativeLuminance(std::uint32_t argb) {
  return 0.2126 * linearChannel((argb >> 16) & 0xFF) + 0.7152 * linearChannel((argb >> 8) & 0xFF) +
         0.0722 * linearChannel(argb & 0xFF);
}

std::optional<BortleBadgeState> bortleBadgeFor(std::optional<double> brightness) {
  if (brightness && *brightness == -1) return std::nullopt;
  const double b = brightness.value_or(0);
  BortleBadgeState state;
  state.bortleClass = bortleClassOf(b);
  state.fill = kLightPollutionPalette[lightPollutionColourIndex(b)];
  state.darkText = relativeLuminance(state.fill) > kDarkTextLuminance;
  return state;
}

}  // namespace orvane::common::sky
