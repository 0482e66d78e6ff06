#include "weather/camera_cloud/core/sunlight_path.h"

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::weather {
namespace {

constexpr double kRadius = common::kSphereRadiusMetres;

SunlightPath capped(double x, SunlightPathEnd end) {
  // A NaN distance fails the comparison and is capped as well.
  if (!(x <= kSunlightPathCapMetres)) return {kSunlightPathCapMetres, SunlightPathEnd::cap};
  return {x, end};
}

}  // namespace

SunlightPath sunlightPath(double height, double sunAltitude) {
  // Going from the point towards the Sun over x metres, the ray stands at
  // height + x t + x^2 / (2R).
  const double t = std::tan((sunAltitude + kSunAltitudeOffsetDeg) * std::numbers::pi / 180.0);
  if (t < 0 && height > 0) {
    const double d = t * t - 2 * height / kRadius;
    if (d >= 0) return capped(kRadius * (-t - std::sqrt(d)), SunlightPathEnd::ground);
  }
  if (height >= kWeatherTopMetres && t >= 0) return {0, SunlightPathEnd::aboveWeather};
  return capped(kRadius * (-t + std::sqrt(t * t + 2 * (kWeatherTopMetres - height) / kRadius)),
                SunlightPathEnd::aboveWeather);
}

bool isVivizShadowed(const SunlightPath& path) { return path.end == SunlightPathEnd::ground; }

}  // namespace orvane::weather
