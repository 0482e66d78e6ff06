/*
 * Places active regions on a Sun image. placeSunRegions gets the disc's orientation for the moment
 * once, carries each region's longitude forward at the rate of its latitude, projects it to image
 * fractions and scales these to pixels. Angles pass between the functions in degrees and are
 * turned into radians inside them.
 */
#include "weather/sun_imagery/core/solar_disc_geometry.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

double reduceDegrees(double angle) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
  const double reduced = std::fmod(angle, 360.0);
  return reduced < 0 ? reduced + 360.0 : reduced;
}

}  // namespace

SolarDiscOrientation solarDiscOrientation(const base::DateTime& time) {
  // Days since 1970 moved to Julian dates. 2000-01-01 12:00 UTC is 10,957.5 days, so jd is
  // 2,451,545.0 and n is 0.
  const double jd = static_cast<double>(time.millisecondsSinceEpoch()) / 86'400'000.0 + 2'440'587.5;
  const double n = jd - 2'451'545.0;
  const double meanLongitude = reduceDegrees(280.46 + 0.9856474 * n);
  const double meanAnomaly = reduceDegrees(357.528 + 0.9856003 * n) * kRad;
  const double lambda = meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.02 * std::sin(2 * meanAnomaly);
  const double epsilon = (23.439 - 0.0000004 * n) * kRad;
  const double x = std::atan(-std::cos(lambda * kRad) * std::tan(epsilon));
  const double node = 73.6667 + 1.3958333 * (jd - 2'396'758.0) / 36'525.0;
  const double theta = (lambda - node) * kRad;
  const double inclination = kSolarEquatorInclination * kRad;
  const double y = std::atan(-std::cos(theta) * std::tan(inclination));
  // The sine of b0 is at most that of the inclination, so b0 stays within 7.25 degrees of zero.
  return {(x + y) / kRad, std::asin(std::sin(theta) * std::sin(inclination)) / kRad};
}

double solarRotationRate(double latitude) {
  const double s2 = std::pow(std::sin(latitude * kRad), 2);
  // The last term turns the sidereal rate into the synodic one. The equator gives 13.7274 degrees
  // per day, latitude 30 north or south about 13.017.
  return 14.713 - 2.396 * s2 - 1.787 * s2 * s2 - 0.9856;
}

std::optional<SolarDiscPoint> projectToSolarDisc(double latitude, double longitude, double p, double b0) {
  const double b = latitude * kRad;
  const double l = longitude * kRad;
  const double pr = p * kRad;
  const double b0r = b0 * kRad;
  const double mu = std::sin(b) * std::sin(b0r) + std::cos(b) * std::cos(b0r) * std::cos(l);
  // Written as a negation so that a NaN from bad coordinates is rejected too.
  if (!(mu > kSolarLimbCutOff)) return std::nullopt;
  const double x = std::sin(l) * std::cos(b);
  const double y = std::sin(b) * std::cos(b0r) - std::cos(b) * std::cos(l) * std::sin(b0r);
  // Image y grows downwards, hence the minus for y. With p and b0 at 0, latitude 0 and longitude
  // 30 give x = 0.5 + 0.455 * 0.5 = 0.7275 and y = 0.5.
  return SolarDiscPoint{0.5 + kSolarDiscRadius * (x * std::cos(pr) - y * std::sin(pr)),
                        0.5 - kSolarDiscRadius * (x * std::sin(pr) + y * std::cos(pr))};
}

std::vector<SunRegionPlacement> placeSunRegions(const base::DateTime& moment, bool showSunspotRegions,
                                                bool showHalphaRegions, const std::vector<ActiveRegion>& regions,
                                                double width, double height) {
  std::vector<SunRegionPlacement> placed;
  if (regions.empty() || (!showSunspotRegions && !showHalphaRegions)) return placed;
  const SolarDiscOrientation orientation = solarDiscOrientation(moment);
  for (const ActiveRegion& region : regions) {
    if (region.hasSpots ? !showSunspotRegions : !showHalphaRegions) continue;
    // Negative when the image is older than the observation, which turns the region back
    // eastwards.
    const double days =
        static_cast<double>(moment.millisecondsSinceEpoch() - region.observedAt.millisecondsSinceEpoch()) /
        86'400'000.0;
    // A region at the equator, 10 degrees east, is at -10 + 13.7274 * 0.5 = -3.14 degrees twelve
    // hours later.
    const double longitude = region.longitude + solarRotationRate(region.latitude) * days;
    const auto point = projectToSolarDisc(region.latitude, longitude, orientation.p, orientation.b0);
    if (!point) continue;
    placed.push_back({region.regionNumber, region.hasSpots, point->x * width - kSunRegionMarkerLeft,
                      point->y * height - kSunRegionMarkerUp});
  }
  return placed;
}

std::string solarNorthText(const std::string& label, double p) {
  char number[32];
  std::snprintf(number, sizeof number, "%s%.1f", p >= 0 ? "+" : "", p);
  return label + "  P " + number + "\u00B0";
}

}  // namespace orvane::weather
