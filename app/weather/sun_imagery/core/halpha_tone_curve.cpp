/*
 * Recolours RGBA pixels through one 256-entry lookup table per channel. buildToneCurve fills the
 * tables, the accessors keep them as statics built on first use, and tintHalphaPixels looks up
 * each byte.
 */
#include "weather/sun_imagery/core/halpha_tone_curve.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

// For (84, 139), input 42 gives 139 * 42 / 84 = 69.5, stored as 70, and input 255 gives 139 + 171
// * 116 / 171 = 255.
ToneCurve buildToneCurve(int knee, int level) {
  ToneCurve curve{};
  for (int i = 0; i < 256; ++i) {
    double value = 0;
    if (i <= knee) {
      value = knee == 0 ? level : static_cast<double>(level) * i / knee;
    } else {
      // Not reached with knee 255, so the divisor is not zero for knees of 0 to 255.
      value = level + static_cast<double>(i - knee) * (255 - level) / (255 - knee);
    }
    curve[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
  }
  return curve;
}

const ToneCurve& halphaRedCurve() {
  static const ToneCurve curve = buildToneCurve(84, 139);
  return curve;
}

const ToneCurve& halphaGreenCurve() {
  static const ToneCurve curve = buildToneCurve(95, 20);
  return curve;
}

const ToneCurve& halphaBlueCurve() {
  static const ToneCurve curve = buildToneCurve(218, 65);
  return curve;
}

const ToneCurves& halphaToneCurves() {
  static const ToneCurves curves{halphaRedCurve(), halphaGreenCurve(), halphaBlueCurve()};
  return curves;
}

const ToneCurves& viewfinderToneCurves() {
  static const ToneCurves curves{buildToneCurve(88, 222), buildToneCurve(98, 122), buildToneCurve(200, 54)};
  return curves;
}

void tintHalphaPixels(std::span<std::uint8_t> rgba) { tintHalphaPixels(rgba, halphaToneCurves()); }

void tintHalphaPixels(std::span<std::uint8_t> rgba, const ToneCurves& curves) {
  const ToneCurve& red = curves.red;
  const ToneCurve& green = curves.green;
  const ToneCurve& blue = curves.blue;
  // Written as i + 3 because size() - 3 would wrap around for a span shorter than three bytes.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgba[i] = red[rgba[i]];
    rgba[i + 1] = green[rgba[i + 1]];
    rgba[i + 2] = blue[rgba[i + 2]];
  }
}

}  // namespace orvane::weather
