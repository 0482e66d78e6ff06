/*
 * Turns pointer offsets in pixels into heights, angles and headings, with no state kept between
 * calls. The drag functions take the value at the drag's start and the whole offset since then.
 * Altitude works on a logarithmic scale, which dragging and snapping share.
 */
#include "viewfinder/page/core/aerial_dial_rules.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "viewfinder/page/core/aerial_flight_controls.h"

namespace orvane::viewfinder {

std::array<double, 8> altitudeDetentsM(bool usUnits) {
  if (!usUnits) return {50, 120, 300, 500, 1000, 2000, 5000, 10000};
  constexpr double kMetresPerFoot = 0.3048;
  std::array<double, 8> feet{100, 200, 400, 1000, 2000, 5000, 10000, 20000};
  for (double& stop : feet) stop *= kMetresPerFoot;
  return feet;
}

double altitudeForDrag(double startM, double dy) {
  // Clamped before multiplying, since a start of 0 would stay 0 however far the drag went.
  const double start = std::clamp(startM, kMinAerialHeightM, kMaxAerialHeightM);
  return std::clamp(start * std::exp(-dy / kAltitudePixelsPerE), kMinAerialHeightM, kMaxAerialHeightM);
}

double snapAltitude(double rawM, bool usUnits) {
  std::optional<double> best;
  double bestPixels = kAltitudeDetentPixels;
  for (const double stop : altitudeDetentsM(usUnits)) {
    // Distance in drag pixels: 115 m is about 3.7 px from the 120 m stop and snaps, 110 m is about
    // 7.5 px away and does not.
    const double pixels = std::abs(std::log(stop) - std::log(rawM)) * kAltitudePixelsPerE;
    if (pixels < bestPixels) {
      best = stop;
      bestPixels = pixels;
    }
  }
  return best.value_or(rawM);
}

std::optional<double> angleForTap(double value, double dx, const AngleScale& scale) {
  if (std::abs(dx) < kAngleTapDeadPixels) return std::nullopt;
  return std::clamp(value + dx / scale.pixelsPerDegree, scale.minimum, scale.maximum);
}

double angleForDrag(double startValue, double dx, const AngleScale& scale) {
  return std::clamp(startValue - dx / scale.pixelsPerDegree, scale.minimum, scale.maximum);
}

std::string angleTapeValueText(double value) { return std::to_string(std::lround(value)) + "\u00B0"; }

std::optional<double> headingAtOffset(double dx, double dy) {
  if (dx == 0 && dy == 0) return std::nullopt;
  // Swapped arguments measure clockwise from up: (10, 0) gives 90, (0, 10) gives 180.
  return base::normalizeDegrees(base::toDegrees(std::atan2(dx, -dy)));
}

}  // namespace orvane::viewfinder
