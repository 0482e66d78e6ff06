/*
 * Computes geometry for live aircraft: the track ahead, cut into dashes, and the ground zones from
 * which an aircraft is seen crossing the sun or moon. For the zones, pickTransitZoneCandidates
 * ranks pairs of aircraft and target against one sky sample of the kind targetSkySampleAt makes,
 * transitZoneWorker turns the track samples of each request into ground points near the observer,
 * and transitZonePolygon outlines such points. For the path, metresPerPixel sets the scale from
 * which the dash and gap lengths for dashPolyline follow. The functions share no state, so results
 * depend on their arguments alone.
 */
#include "aerospace/aircraft/core/live_layer_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "aerospace/aircraft/core/transit_prediction.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {
namespace {

constexpr double kRadiusM = 6'371'000.0;
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kKnotsToMetresPerSecond = 0.514444;
constexpr double kFeetToMetres = 0.3048;
constexpr std::size_t kMaxDashes = 48;
constexpr std::size_t kMaxCandidates = 12;

// Flat distance with longitude scaled by the cosine of the mean latitude, close for short
// segments: one degree of longitude at 60 degrees north comes to about 55.6 km.
double equirectangularMetres(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double dLat = (b.latitude - a.latitude) * kRad;
  const double dLng = (b.longitude - a.longitude) * kRad * std::cos((a.latitude + b.latitude) / 2 * kRad);
  return kRadiusM * std::sqrt(dLat * dLat + dLng * dLng);
}

common::GeoPoint lerp(const common::GeoPoint& a, const common::GeoPoint& b, double f) {
  return {a.latitude + (b.latitude - a.latitude) * f, a.longitude + (b.longitude - a.longitude) * f};
}

void append(std::vector<common::GeoPoint>& line, const common::GeoPoint& point) {
  if (line.empty() || !(line.back() == point)) line.push_back(point);
}

// The point `metres` along the aircraft's track, none below 1 m.
std::optional<common::GeoPoint> aheadOf(const LiveAircraft& aircraft, double metres) {
  if (!(metres >= 1)) return std::nullopt;
  const auto [lat, lng] = destinationPointMetres(aircraft.track.value_or(0), aircraft.latitude, aircraft.longitude, metres);
  return common::GeoPoint{lat, lng};
}

double groundSpeedMs(const LiveAircraft& aircraft) {
  return aircraft.groundSpeed.value_or(0) * kKnotsToMetresPerSecond;
}

const char* targetWord(SkyTargetKind target) {
  switch (target) {
    case SkyTargetKind::sun: return "sun";
    case SkyTargetKind::moon: return "moon";
    case SkyTargetKind::sundog: return "sundog";
    case SkyTargetKind::rainbow: return "rainbow";
  }
  return "sun";
}

}  // namespace

std::vector<std::vector<common::GeoPoint>> dashPolyline(const std::vector<common::GeoPoint>& points, double dashM,
                                                        double gapM) {
  std::vector<std::vector<common::GeoPoint>> dashes;
  // A length that is not positive would never move the walk on.
  if (points.size() < 2 || !(dashM > 0) || !(gapM > 0)) return dashes;
  // The pattern starts with a dash at the first point, and remaining carries what is left of the
  // current dash or gap across the vertices, so corners do not restart it. With a dash of 100 m
  // and a gap of 50 m, a 400 m segment gives dashes at 0 to 100, 150 to 250 and 300 to 400 m.
  std::vector<common::GeoPoint> current{points.front()};
  bool inDash = true;
  double remaining = dashM;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const common::GeoPoint& a = points[i - 1];
    const common::GeoPoint& b = points[i];
    const double length = equirectangularMetres(a, b);
    double walked = 0;
    // A dash ending exactly on a vertex is left to the next segment, where remaining is 0 and the
    // cut falls on that vertex again; append then skips the repeat. The strict comparison also
    // means length is above 0 in the division below.
    while (length - walked > remaining) {
      walked += remaining;
      const common::GeoPoint cut = lerp(a, b, walked / length);
      if (inDash) {
        append(current, cut);
        dashes.push_back(std::move(current));
        if (dashes.size() == kMaxDashes) return dashes;
        current.clear();
        inDash = false;
        remaining = gapM;
      } else {
        current = {cut};
        inDash = true;
        remaining = dashM;
      }
    }
    remaining -= length - walked;
    if (inDash) append(current, b);
  }
  if (inDash && current.size() >= 2) dashes.push_back(std::move(current));
  return dashes;
}

std::vector<common::GeoPoint> predictedTrackPoints(const LiveAircraft& aircraft) {
  std::vector<common::GeoPoint> points;
  points.reserve(10);
  points.push_back({aircraft.latitude, aircraft.longitude});
  // The destination formula along one great circle, the steps' sines and
  // cosines by angle addition: the live layer draws thousands of these.
  const double stepM = groundSpeedMs(aircraft) * 20;
  // Nine steps of 20 s reach 180 s ahead. When even the last is under 1 m, or the speed is NaN,
  // only the current position comes back.
  if (!(stepM * 9 >= 1)) return points;
  const double lat1 = aircraft.latitude * kRad;
  const double bearing = aircraft.track.value_or(0) * kRad;
  const double sinLat1 = std::sin(lat1);
  const double cosLat1 = std::cos(lat1);
  const double sinBearing = std::sin(bearing);
  const double cosBearing = std::cos(bearing);
  const double step = stepM / kRadiusM;
  const double sinStep = std::sin(step);
  const double cosStep = std::cos(step);
  double sinD = 0;
  double cosD = 1;
  for (int k = 1; k <= 9; ++k) {
    // Both updates need the old sine and cosine, so the new sine waits in nextSin. They run before
    // the 1 m test because each step builds on the one before, whether or not that one gave a
    // point.
    const double nextSin = sinD * cosStep + cosD * sinStep;
    cosD = cosD * cosStep - sinD * sinStep;
    sinD = nextSin;
    if (!(stepM * k >= 1)) continue;
    const double sinLat2 = std::clamp(sinLat1 * cosD + cosLat1 * sinD * cosBearing, -1.0, 1.0);
    const double lng2 = aircraft.longitude * kRad + std::atan2(sinBearing * sinD * cosLat1, cosD - sinLat1 * sinLat2);
    points.push_back({std::asin(sinLat2) / kRad, lng2 / kRad});
  }
  return points;
}

// The scale halves with each zoom level and shrinks with the cosine of the latitude: zoom 10 at
// the equator gives about 152.9 m per pixel, and so dashes of about 1070 m and gaps of about 764
// m.
double metresPerPixel(double latitude, std::optional<double> zoom) {
  if (!zoom) return 80;
  return 156543.03392 * std::cos(latitude * kRad) / std::pow(2.0, *zoom);
}

double pathDashMetres(double metresPerPixel) { return std::clamp(7 * metresPerPixel, 120.0, 6000.0); }
double pathGapMetres(double metresPerPixel) { return std::clamp(5 * metresPerPixel, 90.0, 5000.0); }

std::vector<TimedTrackPoint> predictedTrackSamples(const LiveAircraft& aircraft, double horizonSeconds,
                                                   double stepSeconds, base::DateTime now) {
  std::vector<TimedTrackPoint> samples;
  // A step of 0 or less would not carry the loop past the horizon.
  if (!(stepSeconds > 0)) return samples;
  const double altitudeFt = aircraft.geometricAltitudeMsl.value_or(aircraft.geometricAltitude.value_or(
      aircraft.barometricAltitudeQnh.value_or(aircraft.barometricAltitude.value_or(0))));
  // The rate is in feet per minute: 1500 becomes 7.62 m/s.
  const double climbMs = aircraft.verticalRate.value_or(0) / 60 * kFeetToMetres;
  const base::DateTime start = now.toUtc();
  for (int n = 0;; ++n) {
    const double w = n * stepSeconds;
    if (w > horizonSeconds) break;
    const double height = std::clamp(altitudeFt * kFeetToMetres + climbMs * w, 0.0, 20000.0);
    // Skipped rather than ended, since an aircraft climbing from height 0 has no first sample but
    // has later ones.
    if (!(height > 0)) continue;
    const common::GeoPoint at =
        aheadOf(aircraft, groundSpeedMs(aircraft) * w).value_or(common::GeoPoint{aircraft.latitude, aircraft.longitude});
    samples.push_back({.latitude = at.latitude,
                       .longitude = at.longitude,
                       .heightKm = height / 1000,
                       .instant = start.add(base::Duration::milliseconds(std::llround(w * 1000)))});
  }
  return samples;
}

std::vector<common::GeoPoint> transitZonePolygon(const std::vector<BodyTransitPoint>& points) {
  std::vector<common::GeoPoint> left;
  std::vector<common::GeoPoint> right;
  for (const BodyTransitPoint& point : points) {
    const double w = point.halfWidthKm;
    const double cosLat = std::cos(point.latitude * kRad);
    // A width that is not a number would put NaN corners on the map.
    if (w > 0 && std::abs(cosLat) >= 1e-6) {
      // The half width is laid off on both sides at right angles to the body's azimuth. At the
      // equator, with azimuth 0 and a half width of 11.132 km, the corners lie 0.1 degrees east
      // and west of the point.
      const double b = (point.bodyAzimuthDeg + 90) * kRad;
      const double dLat = std::cos(b) * w / 110.574;
      const double dLng = std::sin(b) * w / (cosLat * 111.32);
      left.push_back({point.latitude + dLat, point.longitude + dLng});
      right.push_back({point.latitude - dLat, point.longitude - dLng});
    } else {
      // Both sides get the centre, so they keep one corner per point.
      left.push_back({point.latitude, point.longitude});
      right.push_back({point.latitude, point.longitude});
    }
  }
  // Out along one side and back along the other makes a single ring; the first corner is not
  // repeated at the end.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

double transitZoneMargin(double chaseRadiusM) {
  // A chase radius of 10,000 m gives 14,500 m. NaN is passed on, and the distance test in
  // pickTransitZoneCandidates then rejects every aircraft that depends on it.
  if (chaseRadiusM > 0 || std::isnan(chaseRadiusM)) return 1.25 * chaseRadiusM + 2000;
  return 0;
}

std::string TransitZoneCandidate::key() const { return aircraft.id + "_" + targetWord(target); }

bool compareTransitCandidates(const TransitZoneCandidate& a, const TransitZoneCandidate& b) { return a.rank < b.rank; }

TargetSkySample targetSkySampleAt(base::DateTime instant, double latitude, double longitude) {
  const base::DateTime utc = instant.toUtc();
  const astro::SunSkyState sun =
      astro::sunPositionAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(utc.millisecondsSinceEpoch()), latitude,
                           longitude);
  // The moon's function takes calendar fields, so it gets the UTC ones, with the milliseconds as a
  // fraction of the second.
  const double seconds = utc.second() + utc.millisecond() / 1000.0;
  const astro::AltAz moon =
      astro::moonAltAzAtCivilTime(latitude, longitude, static_cast<int>(utc.year()), utc.month(), utc.day(),
                                  utc.hour(), utc.minute(), seconds, 0, 0);
  return {.sunAzimuth = sun.azimuth, .sunAltitude = sun.altitude, .moonAzimuth = moon.azimuth,
          .moonAltitude = moon.altitude};
}

std::vector<TransitZoneCandidate> pickTransitZoneCandidates(const std::vector<LiveAircraft>& aircraft,
                                                            const std::optional<std::string>& selectedId,
                                                            const std::vector<SkyTargetKind>& targets,
                                                            const TargetSkySample& sample, double observerLatitude,
                                                            double observerLongitude, double chaseRadiusM) {
  TransitPredictionRequest request;
  request.observerLatitude = observerLatitude;
  request.observerLongitude = observerLongitude;
  request.samples = {sample};
  const double margin = transitZoneMargin(chaseRadiusM);
  std::vector<TransitZoneCandidate> candidates;
  for (const LiveAircraft& plane : aircraft) {
    const bool selected = selectedId && plane.id == *selectedId;
    const common::LookAngles look = common::lookAnglesTo(observerLatitude, observerLongitude, 0, plane.latitude,
                                                         plane.longitude, bestAltitudeFt(plane) * kFeetToMetres);
    // Filled for the first target that needs it and shared with the next, as the track does not
    // depend on the target.
    std::vector<TrackPoint> track;
    for (const SkyTargetKind target : targets) {
      const bool sun = target == SkyTargetKind::sun;
      if (!sun && target != SkyTargetKind::moon) continue;
      const std::optional<double> azimuth = sun ? sample.sunAzimuth : sample.moonAzimuth;
      const std::optional<double> altitude = sun ? sample.sunAltitude : sample.moonAltitude;
      // Negated, so a NaN altitude is skipped too. A body less than half a degree below the
      // horizon still counts.
      if (!azimuth || !altitude || !(*altitude > -0.5)) continue;
      TransitZoneCandidate candidate{.aircraft = plane, .target = target, .rank = 0, .selected = selected};
      // Ranks put the selected aircraft first (-2), then those within 3 degrees of the target in
      // the observer's sky (-1), then the rest by their distance in metres from the centre line.
      // The selected one skips the distance test, so it is kept however far off it flies.
      if (selected) {
        candidate.rank = -2;
      } else if (const TargetSeparation s = targetSeparation(target, sample, look.azimuth, look.elevation);
                 s.valid && s.separationDeg <= 3) {
        candidate.rank = -1;
      } else {
        if (track.empty()) track = predictStraightTrack(plane, 480, 60);
        const double distance = minCenterLineDistanceM(request, track, *azimuth, *altitude);
        if (!(distance <= margin)) continue;
        candidate.rank = distance;
      }
      candidates.push_back(std::move(candidate));
    }
  }
  // Equal ranks, such as several at -1, stay in input order, and the cut to 12 takes from the far
  // end.
  std::stable_sort(candidates.begin(), candidates.end(), compareTransitCandidates);
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  return candidates;
}

std::vector<std::vector<BodyTransitPoint>> transitZoneWorker(const std::vector<TransitZoneRequest>& requests,
                                                             double groundHeightKm) {
  GroundElevationKm elevation;
  // Height 0 leaves the elevation function empty; any other height is answered alike for every
  // place.
  if (groundHeightKm != 0) {
    elevation = [groundHeightKm](double, double) -> std::optional<double> { return groundHeightKm; };
  }
  std::vector<std::vector<BodyTransitPoint>> results;
  results.reserve(requests.size());
  for (const TransitZoneRequest& request : requests) {
    const astro::Body body = request.target == SkyTargetKind::moon ? astro::Body::Moon : astro::Body::Sun;
    std::vector<BodyTransitPoint> kept;
    for (const BodyTransitPoint& point : trackBodyTransitPoints(body, request.samples, elevation)) {
      if (haversineMetres(request.observerLatitude, request.observerLongitude, point.latitude, point.longitude) <=
          request.maxDistanceM) {
        kept.push_back(point);
      }
    }
    // Pushed even when empty, so result i answers request i.
    results.push_back(std::move(kept));
  }
  return results;
}

}  // namespace orvane::aerospace
