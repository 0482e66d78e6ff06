/*
 * Works out where on the ground stations cross the target's centre, how far apart their transit
 * zones lie and when two ground tracks meet, all in one flat kilometre frame. skyOffsetAt measures
 * the miss seen from a plane point, transitZoneModel drives that miss to zero to find a zone's
 * centre and local derivative, and convexSeparationRatio compares the zones of several stations.
 * segmentCrossing gives approximate times on two straight track pieces, in the form
 * refineCrossingTimes takes as its starting point. Points and projections must belong together:
 * mixing two origins gives meaningless distances.
 */
#include "aerospace/station_transits/core/transit_plane_geometry.h"

#include <cmath>
#include <limits>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"

namespace orvane::aerospace {

namespace {

constexpr double kKmPerDegreeLatitude = 111.195;
constexpr double kRadiansPerDegree = M_PI / 180.0;

// ((d + 540) mod 360) − 180 with a floored modulo.
double wrapLongitude(double degrees) {
  double wrapped = std::fmod(degrees + 540.0, 360.0);
  // std::fmod keeps the sign of its first argument, so a negative remainder is lifted into 0..360.
  // An input of -600 leaves -60, then 300, and returns 120; exactly 180 returns -180.
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

// Positive when b lies counter-clockwise of a and zero when they are parallel; the clipping and
// both crossing solvers rest on this sign.
double cross(const common::PlanePoint& a, const common::PlanePoint& b) { return a.x * b.y - a.y * b.x; }

common::PlanePoint minus(const common::PlanePoint& a, const common::PlanePoint& b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

double TransitSkyOffset::length() const { return std::sqrt(x * x + y * y); }

base::DateTime instantAtMs(double milliseconds) {
  return base::DateTime::fromMicrosecondsSinceEpoch(std::llround(milliseconds * 1000.0), true);
}

common::PlanePoint latLonToPlane(const LocalTangentProjection& projection, const LatLngPair& point) {
  // Wrapping the difference keeps points across the 180° meridian close: from an origin at 179°, a
  // point at -179° lies 2° east, not 358° west.
  return {wrapLongitude(point[1] - projection.originLongitude) * projection.kmPerDegreeLongitude,
          (point[0] - projection.originLatitude) * kKmPerDegreeLatitude};
}

LatLngPair planeToLatLon(const LocalTangentProjection& projection, const common::PlanePoint& point) {
  return {projection.originLatitude + point.y / kKmPerDegreeLatitude,
          wrapLongitude(projection.originLongitude + point.x / projection.kmPerDegreeLongitude)};
}

std::optional<TransitSkyOffset> skyOffsetAt(StationSearchContext& context, TransitTarget target,
                                            const base::DateTime& instant, const LocalTangentProjection& projection,
                                            const common::PlanePoint& point) {
  const LatLngPair place = planeToLatLon(projection, point);
  // planeToLatLon does not limit latitude, so a plane point far enough north or south of the
  // origin can land on or beyond a pole.
  if (std::abs(place[0]) >= 90) return std::nullopt;
  const BodyDisk disk = bodyDiskPosition(observerAt(place[0], place[1]), target, instant);
  // An orbit that cannot be propagated here has no look angles: no offset.
  const std::optional<SatelliteLookAngles> angles =
      satelliteLookAnglesOrNone(trackerForTime(context, instant), instant, siteAt(place[0], place[1]));
  if (!angles) return std::nullopt;
  const SatelliteLookAngles& look = *angles;
  const double azS = look.azimuthDeg * kRadiansPerDegree;
  const double elS = look.elevationDeg * kRadiansPerDegree;
  const double azT = disk.azimuthDeg * kRadiansPerDegree;
  const double altT = disk.altitudeDeg * kRadiansPerDegree;
  const double sEast = std::sin(azS) * std::cos(elS);
  const double sNorth = std::cos(azS) * std::cos(elS);
  const double sUp = std::sin(elS);
  const double dot = sEast * std::sin(azT) * std::cos(altT) + sNorth * std::cos(azT) * std::cos(altT) +
                     sUp * std::sin(altT);
  // The offset is only the part of the direction across the line of sight, so a station opposite
  // the target would also show a small one; the positive dot product rules that out. The negated
  // comparisons reject values that are not numbers as well.
  if (!(disk.altitudeDeg > 0) || !(look.elevationDeg > 0) || !(dot > 0)) return std::nullopt;
  // These are the station direction's components along the target's increasing azimuth and
  // altitude. They are sines, not angles, which is why the radius is a sine too: the station is in
  // front of the disc when length() is below radius.
  return TransitSkyOffset{
      .x = sEast * std::cos(azT) - sNorth * std::sin(azT),
      .y = -sEast * std::sin(altT) * std::sin(azT) - sNorth * std::sin(altT) * std::cos(azT) + sUp * std::cos(altT),
      .radius = std::sin(disk.radiusDeg * kRadiansPerDegree)};
}

std::optional<TransitZoneModel> transitZoneModel(StationSearchContext& context, TransitTarget target,
                                                 const base::DateTime& instant,
                                                 const LocalTangentProjection& projection,
                                                 std::optional<double> distanceLimitKm) {
  constexpr double kStep = 0.01;
  const std::optional<LatLngPair> ground = cachedGroundPoint(context, target, instant);
  if (!ground) return std::nullopt;
  common::PlanePoint p = latLonToPlane(projection, *ground);
  // Gives up on a distant station before the costly iteration starts; the extra 1000 km leaves
  // room for the steps to move the centre from the ground point.
  if (distanceLimitKm && std::hypot(p.x, p.y) > *distanceLimitKm + 1000) return std::nullopt;
  for (int step = 0; step < 12; ++step) {
    const auto here = skyOffsetAt(context, target, instant, projection, p);
    // Forward differences over 0.01 km, that is 10 m, give the derivative of the offset with
    // respect to the position; all three samples must be valid.
    const auto east = skyOffsetAt(context, target, instant, projection, {p.x + kStep, p.y});
    const auto north = skyOffsetAt(context, target, instant, projection, {p.x, p.y + kStep});
    if (!here || !east || !north) return std::nullopt;
    TransitZoneModel model{.centre = p,
                           .a = (east->x - here->x) / kStep,
                           .b = (north->x - here->x) / kStep,
                           .e = (east->y - here->y) / kStep,
                           .f = (north->y - here->y) / kStep,
                           .radius = here->radius};
    const double det = model.a * model.f - model.b * model.e;
    // Written as a negated comparison so that a determinant that is not a number also ends the
    // search.
    if (!(std::abs(det) >= 1e-14)) return std::nullopt;
    // Tested after the derivative is built, so the returned model holds the derivative at the
    // centre itself. At a range of 400 km an offset of 1e-9 is about 0.4 mm.
    if (here->length() < 1e-9) return model;
    // One Newton step: the 2 × 2 derivative is inverted by its determinant and applied to the
    // negated offset, giving the move that would cancel it if the offset were linear.
    const double dx = -(model.f * here->x - model.b * here->y) / det;
    const double dy = -(-model.e * here->x + model.a * here->y) / det;
    if (!(std::hypot(dx, dy) <= 500)) return std::nullopt;
    p = {p.x + dx, p.y + dy};
  }
  return std::nullopt;
}

double convexSeparationRatio(std::vector<StationSearchContext>& stations, TransitTarget target,
                             const base::DateTime& instant, const LocalTangentProjection& projection,
                             std::optional<double> distanceLimitKm) {
  std::vector<TransitZoneModel> zones;
  for (StationSearchContext& station : stations) {
    const auto zone = cachedZoneModel(station, target, instant, projection, distanceLimitKm);
    // A station without a zone can share no window, and infinity exceeds whatever limit the ratio
    // is compared with.
    if (!zone) return std::numeric_limits<double>::infinity();
    zones.push_back(*zone);
  }
  // A zone's half-width along n: the images of (r, 0) and (0, r) under the
  // inverse derivative, projected on n.
  const auto supportWidth = [](const TransitZoneModel& zone, const common::PlanePoint& n) {
    const double det = zone.a * zone.f - zone.b * zone.e;
    const common::PlanePoint m1{zone.f * zone.radius / det, -zone.e * zone.radius / det};
    const common::PlanePoint m2{-zone.b * zone.radius / det, zone.a * zone.radius / det};
    const double d1 = m1.x * n.x + m1.y * n.y;
    const double d2 = m2.x * n.x + m2.y * n.y;
    // The zone is an ellipse, the target's disc mapped back to the ground, and this root is its
    // exact half-width along a unit n.
    return std::sqrt(d1 * d1 + d2 * d2);
  };
  double largest = 0;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    for (std::size_t j = i + 1; j < zones.size(); ++j) {
      const common::PlanePoint difference = minus(zones[j].centre, zones[i].centre);
      const double distance = std::hypot(difference.x, difference.y);
      // Coinciding centres have no direction to normalise and add nothing to the separation.
      if (distance < 1e-8) continue;
      std::vector<common::PlanePoint> directions{{difference.x / distance, difference.y / distance}};
      // Half a circle is enough, because the ratio is the same for n and -n. The line between the
      // centres comes first, then steps of 5.625°.
      for (int k = 0; k < 32; ++k) directions.push_back({std::cos(k * M_PI / 32), std::sin(k * M_PI / 32)});
      for (const common::PlanePoint& n : directions) {
        // Above 1 the two zones are disjoint along n: centres 10 km apart with half-widths of 3
        // and 4 km give about 1.43. Since a finite set of directions is tried, a largest ratio of
        // 1 or less does not prove that they overlap.
        const double ratio = std::abs(difference.x * n.x + difference.y * n.y) /
                             (supportWidth(zones[i], n) + supportWidth(zones[j], n));
        if (ratio > largest) largest = ratio;
      }
    }
  }
  return largest;
}

std::vector<common::PlanePoint> clipConvexPolygon(const std::vector<common::PlanePoint>& subject,
                                                  const std::vector<common::PlanePoint>& clip) {
  if (subject.size() < 3 || clip.size() < 3) return {};
  double turn = 0;
  // The sum is twice the signed area of the clip polygon; its sign makes side() non-negative on
  // the inside for either winding.
  for (std::size_t i = 0; i < clip.size(); ++i) turn += cross(clip[i], clip[(i + 1) % clip.size()]);
  const double orientation = turn >= 0 ? 1.0 : -1.0;
  std::vector<common::PlanePoint> output = subject;
  // Each pass cuts what is left with the line through one clip edge, and the result feeds the next
  // pass. This is right only for a convex clip polygon.
  for (std::size_t i = 0; i < clip.size() && !output.empty(); ++i) {
    const common::PlanePoint a = clip[i];
    const common::PlanePoint b = clip[(i + 1) % clip.size()];
    const common::PlanePoint edge = minus(b, a);
    const auto side = [&](const common::PlanePoint& v) { return orientation * cross(edge, minus(v, a)); };
    std::vector<common::PlanePoint> input = std::move(output);
    output.clear();
    for (std::size_t k = 0; k < input.size(); ++k) {
      const common::PlanePoint current = input[k];
      const common::PlanePoint previous = input[(k + input.size() - 1) % input.size()];
      const double sideCurrent = side(current);
      const double sidePrevious = side(previous);
      if ((sideCurrent >= 0) != (sidePrevious >= 0)) {
        // One side value is negative and the other is not, so the divisor cannot be zero. Sides of
        // 3 and -1 put the crossing at t = 0.75.
        const double t = sidePrevious / (sidePrevious - sideCurrent);
        // The crossing goes in before the current vertex, which keeps the output in boundary
        // order.
        output.push_back({previous.x + t * (current.x - previous.x), previous.y + t * (current.y - previous.y)});
      }
      if (sideCurrent >= 0) output.push_back(current);
    }
  }
  return output;
}

std::optional<std::pair<double, double>> segmentCrossing(const TrackSegment& first, const TrackSegment& second,
                                                         const LocalTangentProjection& projection) {
  const common::PlanePoint p = latLonToPlane(projection, first.start);
  const common::PlanePoint r = minus(latLonToPlane(projection, first.end), p);
  const common::PlanePoint q = latLonToPlane(projection, second.start);
  const common::PlanePoint s = minus(latLonToPlane(projection, second.end), q);
  const double denominator = cross(r, s);
  // Pieces on the same line also count as parallel, even where they overlap.
  if (std::abs(denominator) < 1e-8) return std::nullopt;
  const common::PlanePoint qp = minus(q, p);
  const double t = cross(qp, s) / denominator;
  const double u = cross(qp, r) / denominator;
  if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
  // The fraction along each piece becomes a time as if the motion were uniform: t = 0.25 on a
  // 20,000 ms piece is 5,000 ms after its start.
  return std::make_pair(static_cast<double>(first.startMs) + t * static_cast<double>(first.endMs - first.startMs),
                        static_cast<double>(second.startMs) + u * static_cast<double>(second.endMs - second.startMs));
}

// Solves for two separate times, one per station, because the tracks may cross at a place the
// stations pass at different moments. Reads stations[0] and stations[1], so the vector must hold
// at least two, in the same order as the segments.
std::optional<std::pair<base::DateTime, base::DateTime>> refineCrossingTimes(
    std::vector<StationSearchContext>& stations, TransitTarget target, const TrackSegment& first,
    const TrackSegment& second, std::pair<double, double> crossingTimes, const LocalTangentProjection& projection) {
  constexpr double kVelocityStepMs = 100;
  auto [t1, t2] = crossingTimes;
  const auto planeAt = [&](StationSearchContext& station, double ms) -> std::optional<common::PlanePoint> {
    const auto ground = cachedGroundPoint(station, target, instantAtMs(ms));
    if (!ground) return std::nullopt;
    return latLonToPlane(projection, *ground);
  };
  for (int step = 0; step < 12; ++step) {
    const auto p1 = planeAt(stations[0], t1);
    const auto p2 = planeAt(stations[1], t2);
    if (!p1 || !p2) return std::nullopt;
    const common::PlanePoint gap = minus(*p2, *p1);
    // 1e-5 km is 1 cm. If the steps run out first, the times reached so far are still returned.
    if (std::hypot(gap.x, gap.y) < 1e-5) break;
    const auto later1 = planeAt(stations[0], t1 + kVelocityStepMs);
    const auto later2 = planeAt(stations[1], t2 + kVelocityStepMs);
    if (!later1 || !later2) return std::nullopt;
    const common::PlanePoint v1{(later1->x - p1->x) / kVelocityStepMs, (later1->y - p1->y) / kVelocityStepMs};
    const common::PlanePoint v2{(later2->x - p2->x) / kVelocityStepMs, (later2->y - p2->y) / kVelocityStepMs};
    // p1 + v1·dt1 = p2 + v2·dt2.
    const double denominator = cross(v2, v1);
    if (std::abs(denominator) < 1e-9) return std::nullopt;
    // Crossing the equation with v2 removes dt2, and with v1 removes dt1. With v1 = (0.007, 0), v2
    // = (0, 0.007) km per ms and a gap of (0.7, -0.7) km, both corrections are 100 ms.
    t1 += cross(v2, gap) / denominator;
    t2 += cross(v1, gap) / denominator;
    // Keeps the solution near the given pieces, so the iteration cannot settle on another crossing
    // of the same tracks.
    if (std::abs(t1 - first.midpointMs()) > 30'000 || std::abs(t2 - second.midpointMs()) > 30'000) return std::nullopt;
  }
  return std::make_pair(base::DateTime::fromMillisecondsSinceEpoch(std::llround(t1), true),
                        base::DateTime::fromMillisecondsSinceEpoch(std::llround(t2), true));
}

}  // namespace orvane::aerospace
