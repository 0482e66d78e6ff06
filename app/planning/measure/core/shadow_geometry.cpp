/*
 * Converts between an object's height and its shadow's length on sloping ground, and rates how
 * well the Sun's elevation suits this. Both directions rest on tangentSum, the height gained per
 * metre of shadow. heightFromShadow runs heightAt once for the value and again for each corner of
 * the tolerance box.
 */
#include "planning/measure/core/shadow_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

double radians(double degrees) { return degrees * 3.141592653589793 / 180; }

// The slope lifts the shadow's tip above the foot and the ray climbs on from there, so the
// tangents add. The shadow's length therefore counts horizontally.
double tangentSum(double elevation, double slope) { return std::tan(radians(elevation)) + std::tan(radians(slope)); }

std::optional<double> heightAt(double shadowLength, double elevation, double slope) {
  if (!(shadowLength > 0 && elevation > 0 && elevation < 90 && slope > -90 && slope < 90)) return std::nullopt;
  const double t = tangentSum(elevation, slope);
  // On ground falling as steeply as the ray or more, the ray never meets it and there is no shadow
  // tip.
  if (!(t > 0)) return std::nullopt;
  return shadowLength * t;
}

}  // namespace

double shadowLengthTolerance(double shadowLength) { return std::max(0.2, 0.03 * shadowLength); }

std::optional<MeasuredValue> heightFromShadow(double slope, double shadowLength, double lengthTolerance,
                                              double sunElevation) {
  const auto value = heightAt(shadowLength, sunElevation, slope);
  if (!value) return std::nullopt;
  // The lower limits keep a short shadow or a low Sun inside the range heightAt accepts. For 10 m
  // ± 0.3 m at 30° on level ground the corners run from 9.7 * tan 29.5° = 5.49 m to 10.3 * tan
  // 30.5° = 6.07 m.
  const double lengths[] = {std::max(shadowLength - lengthTolerance, 0.001), shadowLength + lengthTolerance};
  const double elevations[] = {std::clamp(sunElevation - 0.5, 0.001, 89.999),
                               std::clamp(sunElevation + 0.5, 0.001, 89.999)};
  std::optional<double> low;
  std::optional<double> high;
  for (const double length : lengths) {
    for (const double elevation : elevations) {
      const auto h = heightAt(length, elevation, slope);
      // A corner without a solution is left out, and the range comes from the others.
      if (!h) continue;
      low = low ? std::min(*low, *h) : *h;
      high = high ? std::max(*high, *h) : *h;
    }
  }
  return MeasuredValue{*value, low, high};
}

std::optional<double> shadowLengthFromHeight(double slope, double height, double sunElevation) {
  if (!(height > 0 && sunElevation > 0 && sunElevation < 90)) return std::nullopt;
  const double t = tangentSum(sunElevation, slope);
  if (!(t > 0) || !std::isfinite(t)) return std::nullopt;
  return height / t;
}

SunElevationVerdict sunElevationQuality(double sunElevation) {
  MeasureQuality quality = MeasureQuality::good;
  if (sunElevation < 15 || sunElevation > 70) {
    quality = MeasureQuality::poor;
  } else if (sunElevation < 25 || sunElevation > 60) {
    quality = MeasureQuality::fair;
  }
  if (quality == MeasureQuality::good) return {quality, std::nullopt};
  // Good covers 25 to 60, so 45 merely separates the two sides: 20 gets the low Sun advice, 65 the
  // high one.
  return {quality, sunElevation >= 45 ? "measure_shadow_high_sun" : "measure_shadow_low_sun"};
}

double shadowDirection(double sunAzimuth) {
  const double d = std::fmod(sunAzimuth + 180, 360);
  // fmod keeps the sign of its first argument, so -270 gives -90 and needs the full turn added to
  // become 270.
  return d < 0 ? d + 360 : d;
}

}  // namespace orvane::planning
