/*
 * Small rules for drawing models: blur strength per band, culling by bearing, and when and how
 * strongly shadows show. Each function depends on its arguments and constants alone.
 */
#include "viewfinder/painter/core/model_layer_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewfinder/painter/core/terrain_band_order.h"

namespace orvane::viewfinder {

double blurSigmaForBand(int band) {
  if (band == kSharpBlurBand) return 0;
  // Bands 14 and 16 both give k = 0, hence 0.35 px; band 20 gives k = 4 and 1.4 px.
  const int k = band > 14 ? band - 16 : 14 - band;
  return std::min(0.35 * std::pow(std::numbers::sqrt2, k), kMaxBlurSigma);
}

bool isCulledByBearing(double cameraEast, double cameraNorth, double yaw, double centreEast, double centreNorth,
                       double radius) {
  const double dx = centreEast - cameraEast;
  const double dy = centreNorth - cameraNorth;
  const double d = std::hypot(dx, dy);
  // Also keeps the asin argument below 1 and d above zero further down.
  if (!(d > radius)) return false;
  const double yaw0 = std::fmod(std::fmod(yaw, 2 * std::numbers::pi) + 2 * std::numbers::pi, 2 * std::numbers::pi);
  // East comes first, so bearings count clockwise from north, as the yaw must too.
  const double bearing = std::atan2(dx, dy);
  return std::abs(wrapToPi(bearing - yaw0)) > kModelBearingSlack + std::asin(radius / d);
}

bool bearingCullApplies(bool sphere360, double pitch, double verticalFieldOfView) {
  return !sphere360 && std::abs(pitch) < 0.55 && verticalFieldOfView < 1.3;
}

double shadowAlpha(double strength) { return std::clamp(0.22 * strength, 0.0, 0.22); }

bool shadowsVisible(double strength, double sunUp) { return strength > 0.01 && sunUp > 0.025; }

}  // namespace orvane::viewfinder
