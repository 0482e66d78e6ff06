/*
 * Derives a latitude and longitude box from the map camera and decides how long an earlier padded
 * box stays in use. Sizes are fractions of the Web Mercator world's width, with y growing
 * southwards from 0 to 1.
 */
#include "map/overlays/day_night/core/view_box_from_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMercatorLimit = 85.05112878;
constexpr double kMaxTilt = 30.0;
constexpr double kMaxHalfExtent = 0.45;  // of the world's width

// Inverse Mercator: y = 0.5 is the equator, and 0 and 1 are the northern and southern limits.
double latitudeOfWorldY(double y) { return (2 * std::atan(std::exp((1 - 2 * y) * kPi)) - kPi / 2) * 180.0 / kPi; }

}  // namespace

std::optional<MapViewBox> viewBoxFromCamera(const DayNightCamera& camera, bool rotated) {
  if (!camera.target || !camera.zoom) return std::nullopt;
  if (!(camera.width > 0) || !(camera.height > 0)) return std::nullopt;
  const double longest = std::max(camera.width, camera.height);
  if (!std::isfinite(longest) || camera.tilt > kMaxTilt) return std::nullopt;

  const double world = 256.0 * std::pow(2.0, *camera.zoom);
  double u = 0;
  double v = 0;
  if (rotated) {
    const double beta = camera.bearing * kPi / 180.0;
    const double c = std::abs(std::cos(beta));
    // Absolute values make this the bounding box of the turned rectangle at any bearing.
    const double s = std::abs(std::sin(beta));
    const double stretch = camera.tilt > 1 ? 2.0 : 1.0;
    u = (camera.width * c + camera.height * s) / 2 * stretch / world;
    v = (camera.width * s + camera.height * c) / 2 * stretch / world;
  } else {
    // At zoom 4 the world is 4096 pixels wide, so a longest side of 800 gives 0.39; at zoom 3 it
    // is 0.78 and there is no box.
    u = v = longest * 2 / world;
  }
  // Written as a negation so that NaN is refused as well.
  if (!(std::max(u, v) < kMaxHalfExtent)) return std::nullopt;

  const double phi = std::clamp(camera.target->latitude, -kMercatorLimit, kMercatorLimit) * kPi / 180.0;
  const double y = 0.5 - std::log((1 + std::sin(phi)) / (1 - std::sin(phi))) / (4 * kPi);
  return MapViewBox{latitudeOfWorldY(std::clamp(y + v, 0.0, 1.0)), latitudeOfWorldY(std::clamp(y - v, 0.0, 1.0)),
                    camera.target->longitude - 360 * u, camera.target->longitude + 360 * u};
}

std::optional<MapViewBox> paddedBoxWithHysteresis(std::optional<MapViewBox>& cached,
                                                  const std::optional<MapViewBox>& fresh) {
  if (fresh && cached) {
    const MapViewBox& c = *cached;
    const MapViewBox& n = *fresh;
    // The whole-world offset that brings the two centres together.
    const double shift = 360.0 * std::round((c.west + c.east - n.west - n.east) / 720.0);
    const double quarterLat = (n.north - n.south) / 4;
    const double quarterLon = (n.east - n.west) / 4;
    const bool inside = c.south <= n.south + quarterLat && n.north - quarterLat <= c.north &&
                        c.west <= n.west + quarterLon + shift && n.east - quarterLon + shift <= c.east;
    const bool notZoomedIn = n.east - n.west >= (c.east - c.west) / 2;
    if (inside && notZoomedIn) return cached;
  }
  cached = fresh;
  return fresh;
}

}  // namespace orvane::map
