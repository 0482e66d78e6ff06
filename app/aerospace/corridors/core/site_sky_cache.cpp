/*
 * Computes where the Sun or the Moon stands for a ground site and what follows from it: the ground
 * point that sees an aircraft in front of the body, and how the aircraft is lit. bodyDirectionAt
 * is the one place that calls the astronomy engine; SiteSkyCache keeps its results per whole
 * minute and blends between them. Directions and aircraft positions share one Earth-centred frame,
 * in which dot products give angles directly.
 */
#include "aerospace/corridors/core/site_sky_cache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "base/civil_calendar.h"

namespace orvane::aerospace {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kMoonRadiusKm = 1737.4;
constexpr double kKmPerAu = 149'597'870.7;
// The Sun's angular radius at 1 AU, radians.
constexpr double kSunRadiusAtOneAu = 0.0046530477858168825;
constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr double kJ2000UnixMilliseconds = 946'728'000'000.0;

}  // namespace

SiteBodyDirection bodyDirectionAt(const GroundSite& site, std::int64_t utcMicroseconds, TransitBody body) {
  // The engine counts days from J2000, noon of 1 January 2000, so midnight at the end of that day
  // is 0.5.
  const double ut = (static_cast<double>(utcMicroseconds) / 1000.0 - kJ2000UnixMilliseconds) / 86'400'000.0;
  const astro::AstroTime time(ut);
  const astro::Observer observer{site.latitude, site.longitude, site.height};
  const astro::Body engineBody = body == TransitBody::moon ? astro::Body::Moon : astro::Body::Sun;
  const auto equatorial = astro::computeEquatorial(engineBody, time, observer, astro::EquatorEpoch::OfDate);
  const auto horizon = astro::computeHorizon(time, observer, equatorial.ra, equatorial.dec, astro::Refraction::None);

  const double phi = site.latitude * kDegree;
  const double lambda = site.longitude * kDegree;
  // Unit axes of the site's local horizon, written in the Earth-centred frame.
  const VivizVector up{std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
  const VivizVector east{-std::sin(lambda), std::cos(lambda), 0};
  const VivizVector north{-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)};
  const double a = horizon.altitude * kDegree;
  const double azimuth = horizon.azimuth * kDegree;

  SiteBodyDirection result;
  // Azimuth runs clockwise from north: altitude 0 with azimuth 90 gives exactly `east`.
  result.direction = up * std::sin(a) + north * (std::cos(azimuth) * std::cos(a)) +
                     east * (std::sin(azimuth) * std::cos(a));
  // The engine's distance is in AU. A Moon 384,400 km away has a radius of about 0.259 degrees.
  result.radius = body == TransitBody::moon ? std::asin(kMoonRadiusKm / (equatorial.dist * kKmPerAu))
                                            : kSunRadiusAtOneAu / equatorial.dist;
  result.altitude = horizon.altitude;
  return result;
}

const SiteBodyDirection& SiteSkyCache::minuteDirection(TransitBody body, std::int64_t minute) {
  // Both bodies share one map: the Sun takes even keys and the Moon odd ones, so minute 10 is
  // stored under 20 and 21.
  const std::int64_t key = minute * 2 + (body == TransitBody::moon ? 1 : 0);
  auto it = minutes_.find(key);
  if (it == minutes_.end()) {
    it = minutes_.emplace(key, bodyDirectionAt(site_, minute * kMicrosPerMinute, body)).first;
  }
  return it->second;
}

SiteBodyDirection SiteSkyCache::interpolatedBodyDirection(std::int64_t utcMicroseconds, TransitBody body) {
  // Floor division keeps `f` from 0 up to but not including 1, also for instants before 1970. 90
  // seconds after the epoch is minute 1 with `f` 0.5.
  const std::int64_t minute = base::floorDivide<std::int64_t>(utcMicroseconds, kMicrosPerMinute);
  const double f = static_cast<double>(utcMicroseconds - minute * kMicrosPerMinute) / kMicrosPerMinute;
  // Copies: the second lookup may rehash the map.
  const SiteBodyDirection first = minuteDirection(body, minute);
  const SiteBodyDirection& second = minuteDirection(body, minute + 1);
  SiteBodyDirection result;
  // A blend of two different unit vectors is shorter than 1, and the dot products that use the
  // direction need unit length.
  result.direction = (first.direction * (1 - f) + second.direction * f).unit();
  result.radius = first.radius * (1 - f) + second.radius * f;
  result.altitude = first.altitude * (1 - f) + second.altitude * f;
  return result;
}

// Walks from the aircraft away from the body until it meets the sphere of radius `r`, by solving
// |aircraft - direction * s| = r for `s`.
std::optional<GroundSite> transitGroundPoint(const VivizVector& aircraft, const SiteBodyDirection& direction,
                                             double heightMetres) {
  if (!(direction.altitude >= 1)) return std::nullopt;
  const double g = direction.direction.dot(aircraft);
  const double r = kCorridorEarthRadiusKm + heightMetres / 1000.0;
  // Discriminant of that quadratic; below 0 the line misses the sphere.
  const double disc = g * g - aircraft.dot(aircraft) + r * r;
  if (disc < 0) return std::nullopt;
  // The smaller root is the first crossing on the way down. For a body straight above an aircraft
  // 10 km over the sphere, `g` is r + 10 and the root is `r`, so `s` is 10.
  const double s = g - std::sqrt(disc);
  if (s < 0) return std::nullopt;
  const VivizVector q = aircraft - direction.direction * s;
  const double length = q.length();
  return GroundSite{std::asin(q.z / length) / kDegree, std::atan2(q.y, q.x) / kDegree, heightMetres};
}

bool aircraftSeesSun(double heightMetres, double sunElevationDegrees, double sunRadiusDegrees) {
  if (!std::isfinite(heightMetres) || !std::isfinite(sunElevationDegrees)) return false;
  // The horizon dips below the horizontal as height grows, by about 3.2 degrees at 10 km. Heights
  // below 0 count as 0, because acos has no value above 1.
  const double dip =
      std::acos(kCorridorEarthRadiusKm / (kCorridorEarthRadiusKm + std::max(heightMetres, 0.0) / 1000.0)) / kDegree;
  return sunElevationDegrees + dip > sunRadiusDegrees;
}

int transitLightingClass(const VivizVector& aircraft, const SiteBodyDirection& sun) {
  // The site's twilight band is tested first, with both ends included; a Sun at exactly 0 degrees
  // ends up in class 1.
  if (sun.altitude < -6 || sun.altitude > 6) return 0;
  // The aircraft's position vector is its own vertical, so this is the Sun's elevation there, not
  // at the site. The clamp keeps rounding from pushing asin out of its range.
  const double elevation = std::asin(std::clamp(aircraft.unit().dot(sun.direction), -1.0, 1.0)) / kDegree;
  const double height = (aircraft.length() - kCorridorEarthRadiusKm) * 1000.0;
  if (!aircraftSeesSun(height, elevation, sun.radius / kDegree)) return 0;
  return sun.altitude < 0 ? 2 : 1;
}

}  // namespace orvane::aerospace
