#include "planning/alignment/core/terrain_horizon_probe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/refraction_model.h"
#include "astronomy/sky/day_fraction_search.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

namespace orvane::planning {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180.0 / kPi;
constexpr double kRadians = kPi / 180.0;
constexpr double kRefractionCoefficient = 0.13;
constexpr double kZuzurDiameter = 12'756'274.0;
constexpr double kProfileStep = 90.0;
constexpr double kSightStep = 10.0;
constexpr int kMaxRefinements = 3;
constexpr double kRefinementTolerance = 1e-5;  // degrees

// The WGS-84 radius of curvature at the subject's latitude in the azimuth.
double radiusOfCurvatureInAzimuth(double latitude, double azimuth) {
  const double s = std::sin(latitude * kRadians);
  const double w2 = 1 - 0.00669437999014 * s * s;
  const double w = std::sqrt(w2);
  const double meridian = 6'335'439.327292829 / (w2 * w);
  const double primeVertical = 6'378'137.0 / w;
  const double c = std::cos(azimuth * kRadians), a = std::sin(azimuth * kRadians);
  return 1 / (c * c / meridian + a * a / primeVertical);
}

double geocentricRadius(double latitude) {
  constexpr double a = 6'378'137.0, b = 6'356'752.314245;
  const double c = std::cos(latitude * kRadians), s = std::sin(latitude * kRadians);
  const double a2c = a * a * c, b2s = b * b * s, ac = a * c, bs = b * s;
  return std::sqrt((a2c * a2c + b2s * b2s) / (ac * ac + bs * bs));
}

// acos of a cosine that rounding may push just past ±1.
double safeAcos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

}  // namespace

ElevationSampler samplerOver(const common::ElevationGrid& grid) {
  return [&grid](double latitude, double longitude) { return grid.elevationAt(latitude, longitude); };
}

double sightLineRefraction(double distance) { return distance * kRefractionCoefficient / kZuzurDiameter; }

double centralAngleBetween(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double dLat = (b.latitude - a.latitude) * kRadians;
  const double dLon = (b.longitude - a.longitude) * kRadians;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * kRadians) * std::cos(b.latitude * kRadians) * std::sin(dLon / 2) *
                       std::sin(dLon / 2);
  return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<SightProfile> sampleTerrainProfile(const TerrainHorizonProbe& probe, const common::GeoPoint& from,
                                                 const common::GeoPoint& to) {
  if (!probe.sampler(from.latitude, from.longitude) || !probe.sampler(to.latitude, to.longitude)) {
    return std::nullopt;
  }
  const double length = common::geodesicDistance(from, to);
  const int steps = static_cast<int>(std::trunc(length / kProfileStep));
  if (steps <= 0) return std::nullopt;
  SightProfile profile;
  profile.samples.reserve(static_cast<std::size_t>(steps) + 1);
  const double dLat = to.latitude - from.latitude, dLon = to.longitude - from.longitude;
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    const common::GeoPoint point{from.latitude + f * dLat, from.longitude + f * dLon};
    const std::optional<double> elevation = probe.sampler(point.latitude, point.longitude);
    if (!elevation) continue;
    profile.samples.push_back({point, *elevation, k * length / steps, 0, 0});
  }
  return profile;
}

std::optional<double> horizonElevationAngle(const TerrainHorizonProbe& probe, const common::GeoPoint& spot,
                                            double azimuth) {
  const auto profile = sampleTerrainProfile(probe, spot, common::destinationPoint(spot, probe.reach, azimuth));
  if (!profile || profile->samples.empty()) return std::nullopt;
  const double eye = profile->samples.front().elevation + probe.observerHeight;
  double highest = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < profile->samples.size(); ++i) {
    const SightProfileSample& sample = profile->samples[i];
    const double angle = common::elevationAngleBetween(spot, sample.point, eye, sample.elevation) +
                         sightLineRefraction(sample.distance) * kDegrees;
    highest = std::max(highest, angle);
  }
  if (!std::isfinite(highest)) return std::nullopt;
  return highest;
}

std::optional<SightProfile> castSightLine(const TerrainHorizonProbe& probe, const common::GeoPoint& subject,
                                          double elevation, double azimuth, double subjectHeight) {
  const std::optional<double> ground = probe.sampler(subject.latitude, subject.longitude);
  if (!ground) return std::nullopt;
  const double top = *ground + std::max(subjectHeight, 0.0);
  SightProfile profile;
  profile.samples.push_back({subject, *ground, 0, 0, 0});
  const double radius = radiusOfCurvatureInAzimuth(subject.latitude, azimuth);
  const double zenith = (90.0 - elevation) * kRadians;
  const double reachOfTop = (radius + top) * std::sin(zenith);

  bool risen = false;
  bool crossed = false;
  for (int k = 1; !crossed; ++k) {
    const double s = kSightStep * k;
    const common::GeoPoint point = common::destinationPoint(subject, s, azimuth);
    const std::optional<double> terrain = probe.sampler(point.latitude, point.longitude);
    if (!terrain) return std::nullopt;
    const double gamma = centralAngleBetween(subject, point);
    const double clearance = reachOfTop / std::sin(kPi - gamma - zenith) - radius - *terrain;
    profile.samples.push_back({point, *terrain, s, clearance, 0});
    if (clearance > probe.observerHeight) {
      risen = true;
    } else if (risen) {
      crossed = true;
      break;
    } else if (clearance < 0) {
      return std::nullopt;
    }
    if (s > probe.reach) return std::nullopt;
  }

  const std::size_t crossing = profile.samples.size() - 1;
  const SightProfileSample& before = profile.samples[crossing - 1];
  const SightProfileSample& at = profile.samples[crossing];
  const double fall = before.clearance - at.clearance;
  const double t = fall > 0 ? std::clamp((before.clearance - probe.observerHeight) / fall, 0.0, 1.0) : 0.0;
  profile.spotDistance = before.distance + t * (at.distance - before.distance);
  profile.spot = common::destinationPoint(subject, profile.spotDistance, azimuth);
  for (std::size_t i = 1; i < crossing; ++i) {
    SightProfileSample& sample = profile.samples[i];
    sample.clearanceAngle = std::atan2(sample.clearance, profile.spotDistance - sample.distance);
    profile.smallestClearanceAngle = std::min(profile.smallestClearanceAngle, sample.clearanceAngle);
  }
  return profile;
}

double framingOffset(const map::TargetDirection& direction, double x) {
  if (x == 0) return 0;
  const astro::RefractedDisc disc = astro::refractedDisc(direction.altitude, direction.angularRadius);
  if (astro::isDiscUndistorted(disc)) return disc.radius * x;
  return disc.radius * x * (x >= 0 ? disc.upperLimbScale() : disc.lowerLimbScale());
}

std::optional<SightProfile> spotForBody(const TerrainHorizonProbe& probe, const map::AlignmentTargetChoice& choice,
                                        const common::GeoPoint& subject, double subjectHeight, double x,
                                        const map::TargetDirection& direction, std::int64_t timeMs) {
  const double backAzimuth = std::fmod(direction.azimuth + 180.0, 360.0);
  double elevation = direction.altitude + framingOffset(direction, x);
  std::optional<SightProfile> result = castSightLine(probe, subject, elevation, backAzimuth, subjectHeight);
  // The body seen from the spot stands lower by the curvature between the two
  // places and higher by the refraction of the line: recast with it.
  for (int accepted = 0; result && result->spot && accepted < kMaxRefinements; ++accepted) {
    const common::GeoPoint spot = *result->spot;
    const map::TargetDirection atSpot = map::targetDirectionAt(choice, spot, timeMs);
    const double distance = common::vincentyInverse(spot, subject).distanceMetres;
    const double next = atSpot.altitude + framingOffset(atSpot, x) - sightLineRefraction(distance) * kDegrees +
                        centralAngleBetween(subject, spot) * kDegrees;
    if (next == elevation || std::abs(next - elevation) < kRefinementTolerance) break;
    std::optional<SightProfile> recast = castSightLine(probe, subject, next, backAzimuth, subjectHeight);
    if (!recast) break;
    result = std::move(recast);
    elevation = next;
  }
  return result;
}

map::AlignmentHit alignmentHitFor(const TerrainHorizonProbe& probe, const map::AlignmentTargetChoice& choice,
                                  const SightProfile& profile, const map::TargetDirection& direction,
                                  std::int64_t timeMs, double subjectHeight) {
  const common::GeoPoint spot = profile.spot.value_or(profile.samples.front().point);
  const map::TargetDirection atSpot = map::targetDirectionAt(choice, spot, timeMs);
  const double angularHeight = std::atan2(std::abs(subjectHeight), profile.spotDistance);
  const double fraction =
      angularHeight == 0 ? 1.0 : std::min(profile.smallestClearanceAngle / angularHeight, 1.0);
  const std::optional<double> horizon = horizonElevationAngle(probe, spot, direction.azimuth);
  map::AlignmentHit hit;
  hit.spot = spot;
  hit.azimuth = direction.azimuth;
  hit.apparentAltitude = atSpot.altitude;
  hit.distance = profile.spotDistance;
  hit.timeMs = timeMs;
  hit.angularRadius = direction.angularRadius;
  hit.visibleFraction = fraction;
  hit.clearsTerrain = !horizon || *horizon <= atSpot.altitude + framingOffset(atSpot, 1);
  return hit;
}

double targetRiseSetFraction(const map::AlignmentTargetChoice& choice, const common::GeoPoint& point,
                             const base::DateTime& date, bool rising) {
  const int year = static_cast<int>(date.year());
  switch (choice.kind) {
    case map::AlignmentTarget::moon:
      return astro::sky::moonRiseSetDayFraction(year, date.month(), date.day(), rising, point.latitude, point.longitude,
                                           choice.utcOffsetHours);
    case map::AlignmentTarget::sun:
      return astro::sky::searchSunAltitudeOnDate(year, date.month(), date.day(), rising, point.latitude, point.longitude,
                                            choice.utcOffsetHours, 0);
    case map::AlignmentTarget::sky:
    case map::AlignmentTarget::track:
      break;
  }
  return -2;
}

double subjectVisibleFraction(const TerrainHorizonProbe& probe, const SightProfile& profile, std::size_t index,
                              double subjectHeight) {
  const std::vector<SightProfileSample>& samples = profile.samples;
  if (index >= samples.size()) return 0;
  const SightProfileSample& subject = samples.front();
  const SightProfileSample& candidate = samples[index];
  const double gamma = centralAngleBetween(subject.point, candidate.point);
  const double rg = geocentricRadius(subject.point.latitude);
  const double e = candidate.elevation + probe.observerHeight + rg;
  const double t = subject.elevation + rg + subjectHeight;
  const double l = std::sqrt(e * e + t * t - 2 * e * t * std::cos(gamma));
  const double beta = safeAcos((l * l + e * e - t * t) / (2 * e * l));
  const double sigma = std::atan2(std::abs(subjectHeight), l);
  const double p = e * std::sin(beta);
  // The angle A at the centre grows by the same step from sample to sample:
  // its sine and cosine by rotation. The least share belongs to the terrain
  // point seen highest from the eye, the one with the smallest cosine of its
  // angle from the downward vertical, so one acos serves the whole walk.
  const double step = index > 0 ? gamma / static_cast<double>(index) : 0.0;
  const double cosStep = std::cos(step), sinStep = std::sin(step);
  const double cosBeta = std::cos(beta), sinBeta = std::sin(beta);
  double cosA = 1, sinA = 0;
  double leastCosine = 1;
  for (std::size_t j = index; j-- > 1;) {
    const double c0 = cosA;
    cosA = c0 * cosStep - sinA * sinStep;
    sinA = sinA * cosStep + c0 * sinStep;
    // sin(pi - A - beta) = sin(A + beta).
    const double clearance = p / (sinA * cosBeta + cosA * sinBeta) - rg - samples[j].elevation;
    if (clearance <= 0) return 0;
    const double d = samples[j].elevation + rg;
    const double c = std::sqrt(e * e + d * d - 2 * e * d * cosA);
    leastCosine = std::min(leastCosine, (e - d * cosA) / c);
  }
  const double fraction = index > 1 ? (beta - safeAcos(leastCosine)) / sigma : 1.0;
  return std::min(1.0, fraction);
}

}  // namespace orvane::planning
