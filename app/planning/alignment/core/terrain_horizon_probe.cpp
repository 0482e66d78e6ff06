#include "planning/alignment/core/terrain_horizon_probe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "astronomy/engine/refraction_model.h"
#include "astronomy/sky/day_fraction_search.h"
#include "common/geo/ellipsoid_position.h"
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

// The 10 m steps of one sight-line direction from a subject, with their
// terrain, computed once and shared by every cast along it (the casts of one
// spot search differ only in their elevation angle). The geodesic is solved
// exactly every kStepsPerKnot steps and interpolated between: over 500 m the
// interpolated point stays within millimetres of the geodesic.
class SightRay {
 public:
  struct Step {
    common::GeoPoint point;
    double gamma = 0;      // central angle from the subject, radians
    double gammaStep = 0;  // its growth to the next step
    std::optional<double> elevation;
  };
  static constexpr int kStepsPerKnot = 50;

  SightRay(const TerrainHorizonProbe& probe, const common::GeoPoint& subject, double azimuth)
      : probe_(probe), subject_(subject), azimuth_(azimuth),
        ground_(probe.sampler(subject.latitude, subject.longitude)),
        radius_(radiusOfCurvatureInAzimuth(subject.latitude, azimuth)) {
    knots_.push_back({subject, 0.0});
  }

  const TerrainHorizonProbe& probe() const { return probe_; }
  const common::GeoPoint& subject() const { return subject_; }
  double azimuth() const { return azimuth_; }
  const std::optional<double>& ground() const { return ground_; }
  double radius() const { return radius_; }

  // The steps computed so far.
  std::size_t stepCount() const { return steps_.size(); }
  // Step k >= 1, at k x 10 m.
  const Step& step(int k) {
    while (static_cast<int>(steps_.size()) < k) extend();
    return steps_[static_cast<std::size_t>(k - 1)];
  }

 private:
  struct Knot {
    common::GeoPoint point;
    double gamma = 0;
  };

  const Knot& knot(std::size_t index) {
    while (knots_.size() <= index) {
      const double distance = kSightStep * kStepsPerKnot * static_cast<double>(knots_.size());
      const common::GeoPoint point = common::destinationPoint(subject_, distance, azimuth_);
      knots_.push_back({point, centralAngleBetween(subject_, point)});
    }
    return knots_[index];
  }

  void extend() {
    const int k = static_cast<int>(steps_.size()) + 1;
    const std::size_t index = static_cast<std::size_t>(k / kStepsPerKnot);
    const int within = k % kStepsPerKnot;
    Step next;
    const Knot a = knot(index);
    const Knot& b = knot(index + 1);
    next.gammaStep = (b.gamma - a.gamma) / kStepsPerKnot;
    if (within == 0) {
      next.point = a.point;
      next.gamma = a.gamma;
    } else {
      const double f = static_cast<double>(within) / kStepsPerKnot;
      next.point = {a.point.latitude + f * (b.point.latitude - a.point.latitude),
                    common::interpolateLongitude(a.point.longitude, b.point.longitude, f)};
      next.gamma = a.gamma + f * (b.gamma - a.gamma);
    }
    next.elevation = probe_.sampler(next.point.latitude, next.point.longitude);
    steps_.push_back(next);
  }

  const TerrainHorizonProbe& probe_;
  common::GeoPoint subject_;
  double azimuth_;
  std::optional<double> ground_;
  double radius_;
  std::vector<Knot> knots_;
  std::vector<Step> steps_;
};

// Each sample strictly between the subject and the crossing gets its angle
// of clearance as seen from the spot.
void fillClearanceAngles(SightProfile& profile) {
  for (std::size_t i = 1; i + 1 < profile.samples.size(); ++i) {
    SightProfileSample& sample = profile.samples[i];
    sample.clearanceAngle = std::atan2(sample.clearance, profile.spotDistance - sample.distance);
  }
}

// The two samples either side of where a sight line comes down to eye height.
struct SightCrossing {
  double clearanceBefore = 0, distanceBefore = 0;
  double clearance = 0, distance = 0;

  // Where the clearance, linear between the two, equals the eye height.
  double spotDistance(double observerHeight) const {
    const double fall = clearanceBefore - clearance;
    const double t = fall > 0 ? std::clamp((clearanceBefore - observerHeight) / fall, 0.0, 1.0) : 0.0;
    return distanceBefore + t * (distance - distanceBefore);
  }
};

// Walks the line that leaves the subject's top (`subjectHeight` over its
// ground) at `elevation` degrees along the ray in 10 m steps, handing every
// sample to `sink` (step, distance, clearance), until it comes down to eye
// height after having been above it; none when it is blocked next to the
// subject, meets a point without elevation, passes the reach or rises clear
// of all terrain.
template <typename Sink>
std::optional<SightCrossing> walkSightLine(SightRay& ray, double elevation, double subjectHeight, Sink sink) {
  const TerrainHorizonProbe& probe = ray.probe();
  if (!ray.ground()) return std::nullopt;
  const double top = *ray.ground() + std::max(subjectHeight, 0.0);
  const double radius = ray.radius();
  const double zenith = (90.0 - elevation) * kRadians;
  const double reachOfTop = (radius + top) * std::sin(zenith);
  // Above this height a line that rises away from the subject never comes
  // back down to eye height over any terrain of the sampler.
  const std::optional<double> ceiling =
      probe.highestElevation ? std::optional<double>(*probe.highestElevation + probe.observerHeight) : std::nullopt;

  bool risen = false;
  double previous = 0;
  // sin and cos of gamma + zenith, exact at every knot and stepped by
  // rotation in between, where gamma grows evenly.
  double sinAngle = 0, cosAngle = 0, sinStep = 0, cosStep = 1;
  for (int k = 1;; ++k) {
    const double s = kSightStep * k;
    const SightRay::Step& step = ray.step(k);
    if (!step.elevation) return std::nullopt;
    if (k == 1 || k % SightRay::kStepsPerKnot == 0) {
      sinAngle = std::sin(step.gamma + zenith), cosAngle = std::cos(step.gamma + zenith);
      sinStep = std::sin(step.gammaStep), cosStep = std::cos(step.gammaStep);
    } else {
      const double c = cosAngle;
      cosAngle = c * cosStep - sinAngle * sinStep;
      sinAngle = sinAngle * cosStep + c * sinStep;
    }
    // sin(pi - gamma - zenith) = sin(gamma + zenith).
    const double lineHeight = reachOfTop / sinAngle - radius;
    const double clearance = lineHeight - *step.elevation;
    sink(step, s, clearance);
    if (clearance > probe.observerHeight) {
      risen = true;
    } else if (risen) {
      return SightCrossing{previous, s - kSightStep, clearance, s};
    } else if (clearance < 0) {
      return std::nullopt;
    }
    if (s > probe.reach) return std::nullopt;
    // Rising away from the subject (gamma + zenith past 90°) above every
    // terrain by more than eye height: the line never comes down.
    if (ceiling && lineHeight > *ceiling && cosAngle < 0) return std::nullopt;
    previous = clearance;
  }
}

// The spot distance of the line alone, without its profile (the casts of a
// spot search that refinement replaces).
std::optional<double> spotDistanceAlong(SightRay& ray, double elevation, double subjectHeight) {
  const auto crossing = walkSightLine(ray, elevation, subjectHeight, [](const SightRay::Step&, double, double) {});
  if (!crossing) return std::nullopt;
  return crossing->spotDistance(ray.probe().observerHeight);
}

// The sight line at `elevation` degrees along the ray (castSightLine); the
// samples' own clearance angles only with `withSampleAngles`.
std::optional<SightProfile> castAlong(SightRay& ray, double elevation, double subjectHeight, bool withSampleAngles) {
  if (!ray.ground()) return std::nullopt;
  SightProfile profile;
  // A cast along a ray walked before goes about as far.
  profile.samples.reserve(ray.stepCount() + 64);
  profile.samples.push_back({ray.subject(), *ray.ground(), 0, 0, 0});
  const auto crossing =
      walkSightLine(ray, elevation, subjectHeight, [&](const SightRay::Step& step, double s, double clearance) {
        profile.samples.push_back({step.point, *step.elevation, s, clearance, 0});
      });
  if (!crossing) return std::nullopt;
  const std::size_t crossingIndex = profile.samples.size() - 1;
  profile.spotDistance = crossing->spotDistance(ray.probe().observerHeight);
  profile.spot = common::destinationPoint(ray.subject(), profile.spotDistance, ray.azimuth());
  // The smallest clearance angle belongs to the smallest ratio of clearance
  // to the distance left to the spot, so one atan2 finds it.
  std::optional<std::size_t> least;
  double leastRatio = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < crossingIndex; ++i) {
    const SightProfileSample& sample = profile.samples[i];
    const double left = profile.spotDistance - sample.distance;
    if (!(left > 0)) {
      profile.smallestClearanceAngle =
          std::min(profile.smallestClearanceAngle, std::atan2(sample.clearance, left));
      continue;
    }
    const double ratio = sample.clearance / left;
    if (ratio < leastRatio) leastRatio = ratio, least = i;
  }
  if (least) {
    const SightProfileSample& sample = profile.samples[*least];
    profile.smallestClearanceAngle = std::min(profile.smallestClearanceAngle,
                                              std::atan2(sample.clearance, profile.spotDistance - sample.distance));
  }
  if (withSampleAngles) fillClearanceAngles(profile);
  return profile;
}

// Walks the terrain from `from` to `to` about every 90 m, straight in
// latitude and longitude: `begin` gets the number of steps n, `visit` each
// step k = 0..n that has an elevation (its point, elevation and distance).
// False, with nothing visited, when an end has no elevation or the ends lie
// less than 90 m apart.
template <typename Begin, typename Visit>
bool walkTerrainProfile(const TerrainHorizonProbe& probe, const common::GeoPoint& from, const common::GeoPoint& to,
                        Begin begin, Visit visit) {
  if (!probe.sampler(from.latitude, from.longitude) || !probe.sampler(to.latitude, to.longitude)) return false;
  const double length = common::geodesicDistance(from, to);
  const int steps = static_cast<int>(std::trunc(length / kProfileStep));
  if (steps <= 0) return false;
  begin(steps);
  const double dLat = to.latitude - from.latitude, dLon = to.longitude - from.longitude;
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    const common::GeoPoint point{from.latitude + f * dLat, from.longitude + f * dLon};
    const std::optional<double> elevation = probe.sampler(point.latitude, point.longitude);
    if (elevation) visit(k, point, *elevation, k * length / steps);
  }
  return true;
}

// ellipsoidPositionWithNormal's position from the sines and cosines of the
// latitude and longitude: the surface point from the geocentric latitude and
// radius, then the height along the normal.
std::array<double, 3> ecefPosition(double cosLat, double sinLat, double cosLon, double sinLon, double height) {
  if (!(cosLat > 1e-12)) {
    // At a pole the longitude's direction is moot.
    return common::ellipsoidPositionWithNormal(sinLat > 0 ? 90.0 : -90.0, 0, height).position;
  }
  constexpr double a = 6'378'137.0, b = 6'356'752.314245;
  constexpr double a2 = a * a, b2 = b * b;
  const double tanPsi = 0.99330562000986 * sinLat / cosLat;
  const double cosPsi = 1 / std::sqrt(1 + tanPsi * tanPsi), sinPsi = tanPsi * cosPsi;
  const double r = std::sqrt(((a2 * cosLat) * (a2 * cosLat) + (b2 * sinLat) * (b2 * sinLat)) /
                             ((a * cosLat) * (a * cosLat) + (b * sinLat) * (b * sinLat)));
  return {r * cosLon * cosPsi + height * cosLon * cosLat, r * sinLon * cosPsi + height * sinLon * cosLat,
          r * sinPsi + height * sinLat};
}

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
  SightProfile profile;
  const bool walked = walkTerrainProfile(probe, from, to, [&](int steps) {
    profile.samples.reserve(static_cast<std::size_t>(steps) + 1);
  }, [&](int, const common::GeoPoint& point, double elevation, double distance) {
    profile.samples.push_back({point, elevation, distance, 0, 0});
  });
  if (!walked) return std::nullopt;
  return profile;
}

std::optional<double> horizonElevationAngle(const TerrainHorizonProbe& probe, const common::GeoPoint& spot,
                                            double azimuth) {
  const common::GeoPoint to = common::destinationPoint(spot, probe.reach, azimuth);
  // The elevation angle of every sample from the eye, as elevationAngleBetween
  // gives it (ECEF positions on WGS-84, the angle to the eye's normal), with
  // the sines and cosines of the evenly spaced latitudes and longitudes
  // stepped by rotation instead of computed afresh.
  std::optional<common::EcefWithNormal> eye;
  double highest = -std::numeric_limits<double>::infinity();
  double cosLat = 0, sinLat = 0, cosLon = 0, sinLon = 0, cosLatStep = 1, sinLatStep = 0, cosLonStep = 1, sinLonStep = 0;
  int at = 0;
  // Samples whose angle without refraction stays below the best less the
  // largest refraction lift cannot lead: their acos is skipped.
  const double largestLift = sightLineRefraction(probe.reach * 1.01) * kDegrees;
  double skipBelow = -2;
  const auto setStep = [&](int steps) {
    const double latStep = (to.latitude - spot.latitude) / steps * kRadians;
    const double lonStep = (to.longitude - spot.longitude) / steps * kRadians;
    cosLatStep = std::cos(latStep), sinLatStep = std::sin(latStep);
    cosLonStep = std::cos(lonStep), sinLonStep = std::sin(lonStep);
    cosLat = std::cos(spot.latitude * kRadians), sinLat = std::sin(spot.latitude * kRadians);
    cosLon = std::cos(spot.longitude * kRadians), sinLon = std::sin(spot.longitude * kRadians);
  };
  const bool walked = walkTerrainProfile(probe, spot, to, setStep, [&](int k, const common::GeoPoint& point,
                                                                      double elevation, double distance) {
    for (; at < k; ++at) {
      const double c = cosLat, d = cosLon;
      cosLat = c * cosLatStep - sinLat * sinLatStep;
      sinLat = sinLat * cosLatStep + c * sinLatStep;
      cosLon = d * cosLonStep - sinLon * sinLonStep;
      sinLon = sinLon * cosLonStep + d * sinLonStep;
    }
    if (k == 0) {
      eye = common::ellipsoidPositionWithNormal(point.latitude, point.longitude, elevation + probe.observerHeight);
      return;
    }
    const std::array<double, 3> position = ecefPosition(cosLat, sinLat, cosLon, sinLon, elevation);
    const double dx = position[0] - eye->position[0], dy = position[1] - eye->position[1],
                 dz = position[2] - eye->position[2];
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double cosine =
        length == 0 ? 0.0 : (dx * eye->normal[0] + dy * eye->normal[1] + dz * eye->normal[2]) / length;
    if (cosine <= skipBelow) return;
    const double angle = 90.0 - std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegrees +
                         sightLineRefraction(distance) * kDegrees;
    if (angle > highest) {
      highest = angle;
      const double limit = 90.0 - highest + largestLift;
      skipBelow = limit >= 180.0 ? -2.0 : std::cos(limit * kRadians);
    }
  });
  if (!walked || !std::isfinite(highest)) return std::nullopt;
  return highest;
}

std::optional<SightProfile> castSightLine(const TerrainHorizonProbe& probe, const common::GeoPoint& subject,
                                          double elevation, double azimuth, double subjectHeight) {
  SightRay ray(probe, subject, azimuth);
  return castAlong(ray, elevation, subjectHeight, true);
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
  SightRay ray(probe, subject, backAzimuth);
  // The refinements look for the spot alone; the profile of the accepted
  // elevation is walked once at the end, along the same ray.
  std::optional<double> distance = spotDistanceAlong(ray, elevation, subjectHeight);
  if (!distance) return std::nullopt;
  // The body seen from the spot stands lower by the curvature between the two
  // places and higher by the refraction of the line: recast with it.
  for (int accepted = 0; accepted < kMaxRefinements; ++accepted) {
    const common::GeoPoint spot = common::destinationPoint(subject, *distance, backAzimuth);
    const map::TargetDirection atSpot = map::targetDirectionAt(choice, spot, timeMs);
    const double length = common::vincentyInverse(spot, subject).distanceMetres;
    const double next = atSpot.altitude + framingOffset(atSpot, x) - sightLineRefraction(length) * kDegrees +
                        centralAngleBetween(subject, spot) * kDegrees;
    if (next == elevation || std::abs(next - elevation) < kRefinementTolerance) break;
    const std::optional<double> recast = spotDistanceAlong(ray, next, subjectHeight);
    if (!recast) break;
    distance = recast;
    elevation = next;
  }
  return castAlong(ray, elevation, subjectHeight, true);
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
