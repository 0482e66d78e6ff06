/*
 * Predicts which aircraft will pass close to the Sun, the Moon or another sky target as an
 * observer sees them. An aircraft is flown straight ahead second by second and its direction at
 * point i is compared with the target's sample i, so the samples must be one second apart. A
 * crowded sky is first cut to a shortlist; the closest approaches are then sorted by separation.
 * The best one may be tried again from places around the observer, to see whether a short walk
 * improves it.
 */
#include "aerospace/aircraft/core/transit_prediction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kFeetToMetres = 0.3048;
constexpr double kFeetPerSecondPerKnot = 1.68781;
constexpr double kEarthRadiusFt = 20'925'646.3;
constexpr std::size_t kMaxCandidates = 60;

// The place is a parameter because the walk search looks from other spots; the observer's altitude
// is kept for them too.
common::LookAngles lookFrom(const TransitPredictionRequest& request, double latitude, double longitude,
                            const TrackPoint& point) {
  return common::lookAnglesTo(latitude, longitude, request.observerAltitudeM, point.latitude, point.longitude,
                              point.altitudeM);
}

TransitObserver observerOf(const TransitPredictionRequest& request) {
  return {request.observerLatitude, request.observerLongitude, request.observerAltitudeM};
}

// The target's own azimuth and altitude at one sample: the Moon's for the
// Moon, the Sun's for everything else.
std::pair<std::optional<double>, std::optional<double>> targetDirection(SkyTargetKind target,
                                                                        const TargetSkySample& sample) {
  if (target == SkyTargetKind::moon) return {sample.moonAzimuth, sample.moonAltitude};
  return {sample.sunAzimuth, sample.sunAltitude};
}

double discRadiusDeg(SkyTargetKind target) { return targetRadiusWithTolerance(target, 0); }

}  // namespace

// Flies the aircraft at constant speed, track and climb, with missing values as 0. A step that is
// not positive, NaN included, gives no points, which also keeps the loop from running forever. At
// 450 kn due north, 60 s cover about 45,571 ft, or 0.125 degrees of latitude.
std::vector<TrackPoint> predictStraightTrack(const LiveAircraft& aircraft, double lastSecond, double step,
                                             double firstSecond) {
  std::vector<TrackPoint> points;
  if (!(step > 0)) return points;
  // A degree of longitude shrinks with this cosine: at latitude 60 it is 0.5, so an eastward
  // flight crosses twice as many degrees. The lower bound keeps the division finite at the poles.
  const double cosLatitude = std::clamp(std::abs(std::cos(aircraft.latitude * kRad)), 0.000001, 1.0);
  const double track = aircraft.track.value_or(0) * kRad;
  const double speedFtPerSec = aircraft.groundSpeed.value_or(0) * kFeetPerSecondPerKnot;
  const double climbFtPerSec = aircraft.verticalRate.value_or(0) / 60;
  const double altitudeFt = bestAltitudeFt(aircraft);
  for (double t = firstSecond; t <= lastSecond; t += step) {
    const double d = speedFtPerSec * t;
    points.push_back({t, aircraft.latitude + d * std::cos(track) / kEarthRadiusFt * kDegreesPerRadian,
                      aircraft.longitude + d * std::sin(track) / (cosLatitude * kEarthRadiusFt) * kDegreesPerRadian,
                      (climbFtPerSec * t + altitudeFt) * kFeetToMetres});
  }
  return points;
}

// Estimates speed and duration from the samples on both sides of the closest one, so a closest
// approach at the first or last sample, a missing target position or a target other than the Sun
// and the Moon gives an empty result.
TransitCrossing transitCrossing(std::size_t index, const std::vector<common::LookAngles>& angles,
                                const std::vector<TargetSkySample>& samples, SkyTargetKind target,
                                double separationDeg) {
  if (target != SkyTargetKind::sun && target != SkyTargetKind::moon) return {};
  if (index == 0 || index + 1 >= angles.size() || index + 1 >= samples.size()) return {};
  const auto [azimuthBefore, altitudeBefore] = targetDirection(target, samples[index - 1]);
  const auto [azimuthAfter, altitudeAfter] = targetDirection(target, samples[index + 1]);
  if (!azimuthBefore || !altitudeBefore || !azimuthAfter || !altitudeAfter) return {};
  const common::LookAngles& before = angles[index - 1];
  const common::LookAngles& after = angles[index + 1];
  // Signed differences, so that azimuths on either side of north, such as 359.9 and 0.1 degrees,
  // count as close together.
  const double acrossBefore = base::normalizeDegreesSigned(before.azimuth - *azimuthBefore);
  const double acrossAfter = base::normalizeDegreesSigned(after.azimuth - *azimuthAfter);
  // Azimuth degrees shrink towards the zenith: at 60 degrees of elevation, one degree of azimuth
  // spans half a degree of sky.
  const double dx = (acrossAfter - acrossBefore) * std::cos((before.elevation + after.elevation) / 2 * kRad);
  const double dy = (after.elevation - *altitudeAfter) - (before.elevation - *altitudeBefore);
  // The two samples are two seconds apart, hence the half.
  const double speed = std::sqrt(dx * dx + dy * dy) / 2;
  if (!(speed > 0)) return {};
  // With a radius of 0.25 degrees, a miss of 0.15 and 0.5 degrees per second, the half chord is
  // 0.2, the chord 0.4 and the crossing takes 0.8 s. A miss at or beyond the radius keeps the
  // speed but lasts 0 s.
  const double radius = discRadiusDeg(target);
  if (separationDeg >= radius) return {speed, 0};
  // The chord through the disc at this miss distance, crossed at this speed.
  return {speed, 2 * std::sqrt(radius * radius - separationDeg * separationDeg) / speed};
}

// Judges the present position against the first sample, without flying the track. Infinity means
// nothing could be compared and puts the aircraft last in the shortlist order.
double nearestTargetSeparation(const TransitPredictionRequest& request, const LiveAircraft& aircraft) {
  if (request.samples.empty()) return kInfinity;
  const common::LookAngles look =
      common::lookAnglesTo(request.observerLatitude, request.observerLongitude, request.observerAltitudeM,
                           aircraft.latitude, aircraft.longitude, bestAltitudeFt(aircraft) * kFeetToMetres);
  double nearest = kInfinity;
  for (const SkyTargetKind target : request.targets) {
    const TargetSeparation separation = targetSeparation(target, request.samples.front(), look.azimuth, look.elevation);
    if (separation.valid) nearest = std::min(nearest, separation.separationDeg);
  }
  return nearest;
}

// Follows the line from the target through the aircraft down to the observer's level; heightM is
// therefore the height above the observer. It lands heightM / tan(altitude) away on the side
// opposite the target: from 10,000 m, with the target at azimuth 90 and altitude 45 degrees, 10 km
// to the west.
std::optional<std::pair<double, double>> centerLineGroundPoint(double heightM, double targetAzimuthDeg,
                                                               double targetAltitudeDeg, double latitude,
                                                               double longitude) {
  if (targetAltitudeDeg < 1 || heightM <= 0) return std::nullopt;
  const double distance = heightM / std::tan(targetAltitudeDeg * kRad);
  if (!std::isfinite(distance) || distance > 400'000) return std::nullopt;
  return destinationPointMetres(std::fmod(targetAzimuthDeg + 180, 360), latitude, longitude, distance);
}

// Infinity when no point gives a ground position, so a comparison with a finite limit fails.
double minCenterLineDistanceM(const TransitPredictionRequest& request, const std::vector<TrackPoint>& points,
                              double targetAzimuthDeg, double targetAltitudeDeg) {
  double nearest = kInfinity;
  for (const TrackPoint& point : points) {
    const auto ground = centerLineGroundPoint(point.altitudeM - request.observerAltitudeM, targetAzimuthDeg,
                                              targetAltitudeDeg, point.latitude, point.longitude);
    if (ground) {
      nearest = std::min(nearest, haversineMetres(request.observerLatitude, request.observerLongitude, ground->first,
                                                  ground->second));
    }
  }
  return nearest;
}

// A coarse test: the track is checked every 60 s up to 480 s, while the target stays where the
// first sample has it.
bool centerLineNearObserver(const TransitPredictionRequest& request, const LiveAircraft& aircraft, double limitM) {
  const std::vector<TrackPoint> points = predictStraightTrack(aircraft, 480, 60);
  if (points.empty() || request.samples.empty()) return false;
  for (const SkyTargetKind target : request.targets) {
    const auto [azimuth, altitude] = targetDirection(target, request.samples.front());
    if (azimuth && altitude && *altitude > 1 && minCenterLineDistanceM(request, points, *azimuth, *altitude) <= limitM) {
      return true;
    }
  }
  return false;
}

// A list of at most 60 passes unchanged. A longer one is ranked by present separation and cut to
// 60, which bounds the per-second work in predictTransits; without samples or targets there is
// nothing to rank by and the whole list goes back.
std::vector<LiveAircraft> selectTransitCandidates(const TransitPredictionRequest& request) {
  if (request.aircraft.size() <= kMaxCandidates || request.samples.empty() || request.targets.empty()) {
    return request.aircraft;
  }
  std::vector<std::pair<double, const LiveAircraft*>> sorted;
  sorted.reserve(request.aircraft.size());
  for (const LiveAircraft& aircraft : request.aircraft) {
    sorted.emplace_back(nearestTargetSeparation(request, aircraft), &aircraft);
  }
  std::ranges::stable_sort(sorted, {}, &std::pair<double, const LiveAircraft*>::first);
  std::vector<LiveAircraft> candidates;
  if (request.chaseRadiusM > 0) {
    // A chase radius of 8000 m gives a limit of 12,000 m. Aircraft within it come first whatever
    // their separation, and the others fill the places left, both groups in ranked order.
    const double limit = request.chaseRadiusM * 1.25 + 2000;
    std::vector<LiveAircraft> far;
    for (const auto& [separation, aircraft] : sorted) {
      if (centerLineNearObserver(request, *aircraft, limit)) {
        candidates.push_back(*aircraft);
        if (candidates.size() == kMaxCandidates) break;
      } else {
        far.push_back(*aircraft);
      }
    }
    for (std::size_t i = 0; i < far.size() && candidates.size() < kMaxCandidates; ++i) candidates.push_back(far[i]);
    return candidates;
  }
  for (std::size_t i = 0; i < kMaxCandidates; ++i) candidates.push_back(*sorted[i].second);
  return candidates;
}

TransitPredictionSet predictTransits(const TransitPredictionRequest& request) {
  TransitPredictionSet set;
  double bestSun = kInfinity;
  double bestMoon = kInfinity;
  const auto& samples = request.samples;
  const double lastSecond = static_cast<double>(samples.size()) - 1;
  for (const LiveAircraft& aircraft : selectTransitCandidates(request)) {
    const std::vector<TrackPoint> points = predictStraightTrack(aircraft, lastSecond, 1);
    // The same index is used for both lists, so the shorter one sets the bound; without samples it
    // is 0 and the aircraft gets no prediction.
    const std::size_t n = std::min(points.size(), samples.size());
    std::vector<common::LookAngles> angles;
    angles.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      angles.push_back(lookFrom(request, request.observerLatitude, request.observerLongitude, points[i]));
    }
    std::optional<AircraftTransitPrediction> best;
    for (const SkyTargetKind target : request.targets) {
      std::optional<std::size_t> closest;
      double separation = kInfinity;
      for (std::size_t i = 0; i < n; ++i) {
        const TargetSeparation s = targetSeparation(target, samples[i], angles[i].azimuth, angles[i].elevation);
        if (s.valid && s.separationDeg < separation) {
          separation = s.separationDeg;
          closest = i;
        }
      }
      if (!closest) continue;
      const std::size_t i = *closest;
      // Recorded before the checks below, so these minima also cover a target that loses to
      // another and an aircraft dropped as already passed.
      if (target == SkyTargetKind::sun && separation < bestSun) {
        bestSun = separation;
      } else if (target == SkyTargetKind::moon && separation < bestMoon) {
        bestMoon = separation;
      }
      // One prediction per aircraft: its closest target, or the earlier in request order on a tie.
      if (best && !(separation < best->separationDeg)) continue;
      AircraftTransitPrediction prediction{
          .aircraft = aircraft,
          .target = target,
          .secondsAhead = points[i].secondsAhead,
          .separationDeg = separation,
          .aircraftAzimuthDeg = angles[i].azimuth,
          .aircraftElevationDeg = angles[i].elevation,
          // Sundogs and rainbows hang on the Sun, so its altitude is theirs too.
          .targetAltitudeDeg = target == SkyTargetKind::moon ? samples[i].moonAltitude : samples[i].sunAltitude,
          .groundDistanceKm = angles[i].groundDistanceKm,
          .slantRangeKm = angles[i].slantRangeKm,
          .toleranceDeg = request.toleranceDeg,
      };
      const TransitCrossing crossing = transitCrossing(i, angles, samples, target, separation);
      prediction.relativeAngularSpeedDegPerSec = crossing.speedDegPerSec;
      prediction.diskCrossingDurationSec = crossing.durationSec;
      if (request.frameHalfWidthDeg && request.frameHalfHeightDeg) {
        if (const auto window = moonFrameWindow(i, angles, samples, target, *request.frameHalfWidthDeg,
                                                *request.frameHalfHeightDeg)) {
          prediction.frameSecondsBefore = window->first;
          prediction.frameSecondsAfter = window->second;
        }
      }
      best = std::move(prediction);
    }
    if (best && !alreadyPassed(*best, aircraft, samples, observerOf(request))) set.predictions.push_back(*best);
  }
  std::ranges::stable_sort(set.predictions, {}, &AircraftTransitPrediction::separationDeg);
  if (!set.predictions.empty()) set.best = set.predictions.front();
  // Still infinite when no aircraft could be compared with that target, and then left unset.
  if (std::isfinite(bestSun)) set.bestSunSeparationDeg = bestSun;
  if (std::isfinite(bestMoon)) set.bestMoonSeparationDeg = bestMoon;
  return set;
}

// Replays the track as seen from a given place. Moments with the aircraft at or below the horizon
// do not count, and if none remain the result is infinity.
double bestSeparationFrom(const TransitPredictionRequest& request, const std::vector<TrackPoint>& points,
                          SkyTargetKind target, double latitude, double longitude) {
  double best = kInfinity;
  const std::size_t n = std::min(points.size(), request.samples.size());
  for (std::size_t i = 0; i < n; ++i) {
    const common::LookAngles look = lookFrom(request, latitude, longitude, points[i]);
    if (look.elevation <= 0) continue;
    const TargetSeparation s = targetSeparation(target, request.samples[i], look.azimuth, look.elevation);
    if (s.valid) best = std::min(best, s.separationDeg);
  }
  return best;
}

// Tries 16 directions on rings around the observer and answers whether a better spot exists, not
// where. A radius of 1500 m gives a 125 m step, so 12 rings and 192 places; a radius of 10 m is
// under the smallest step and tries none.
bool searchBetterSpot(const TransitPredictionRequest& request, const AircraftTransitPrediction& best,
                      double walkRadiusM) {
  const std::vector<TrackPoint> points =
      predictStraightTrack(best.aircraft, static_cast<double>(request.samples.size()) - 1, 1);
  const double here =
      bestSeparationFrom(request, points, best.target, request.observerLatitude, request.observerLongitude);
  const double step = std::clamp(walkRadiusM / 12, 15.0, 150.0);
  double bestSoFar = here;
  bool found = false;
  // The 0.1 m of slack keeps the outermost ring when rounding puts it slightly over the radius.
  for (int ring = 1; ring * step <= walkRadiusM + 0.1; ++ring) {
    for (int spoke = 0; spoke < 16; ++spoke) {
      const auto [latitude, longitude] =
          destinationPointMetres(spoke * 22.5, request.observerLatitude, request.observerLongitude, ring * step);
      const double separation = bestSeparationFrom(request, points, best.target, latitude, longitude);
      if (separation < bestSoFar) {
        bestSoFar = separation;
        found = true;
      }
    }
  }
  // The spot must come within tolerance and gain at least 0.02 degrees: going from 0.40 to 0.39 is
  // refused. If no moment counted at the observer's own place, the start is infinity and the gain
  // test passes.
  return found && bestSoFar <= targetRadiusWithTolerance(best.target, request.toleranceDeg) &&
         here - bestSoFar >= 0.02;
}

TransitPredictionResult runTransitPrediction(const TransitPredictionRequest& request) {
  TransitPredictionResult result;
  if (request.targets.empty()) return result;
  result.set = predictTransits(request);
  // The walk search replays the track for each spot, so it runs only for a best aircraft above the
  // horizon and within 8 degrees; otherwise betterSpot keeps its initial value.
  if (result.set.best && result.set.best->aircraftElevationDeg > 0 && result.set.best->separationDeg <= 8) {
    const double walkRadius = request.walkRadiusM > 0 ? request.walkRadiusM : 1500;
    result.betterSpot = searchBetterSpot(request, *result.set.best, walkRadius);
  }
  return result;
}

}  // namespace orvane::aerospace
