/*
 * Turns a site's recorded observations into short flight segments replayed on a chosen date.
 * visibleTrackPoints places the observations in space and filters them, collectFlightSegments
 * groups them into one time-ordered track per flight, and buildFlightSegments joins neighbours and
 * moves their times. The last step looks back one and two points, so it needs the tracks sorted.
 * segmentPointAt and segmentTimeAt then interpolate within a segment and belong together by using
 * the same fraction.
 */
#include "aerospace/corridors/core/flight_segments.h"

#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_zone_clock.h"

namespace orvane::aerospace {
namespace {

constexpr double kAltitudeReachFeet = 60'000;
// The previous point still tells the heading when it lies this close before.
constexpr double kMaxTurnLookBackSeconds = 60;

bool usablePair(const CorridorTrackPoint& from, const CorridorTrackPoint& to) {
  const double dt = to.time - from.time;
  const double chord = (to.position - from.position).length();
  // The test dt > 0 comes first, so the division for the speed is never by zero. A pair 2 km and
  // 10 s apart passes at 0.2 km/s; 5 km in 10 s fails at 0.5.
  return dt > 0 && dt <= kMaxSegmentSeconds && chord >= kMinSegmentChordKm && chord <= kMaxSegmentChordKm &&
         chord / dt <= kMaxSegmentSpeedKmPerSecond;
}

// The part of v perpendicular to the unit vector.
VivizVector across(const VivizVector& v, const VivizVector& unit) { return v - unit * v.dot(unit); }

// Compares the horizontal directions of travel before and after the middle point. Climb and
// descent are projected out, so they do not count as a turn.
double turnAt(const CorridorTrackPoint& before, const CorridorTrackPoint& at, const CorridorTrackPoint& after) {
  const double dt = at.time - before.time;
  const double chord = (at.position - before.position).length();
  if (!(dt > 0) || dt > kMaxTurnLookBackSeconds || chord > kMaxSegmentChordKm ||
      chord / dt > kMaxSegmentSpeedKmPerSecond) {
    return 0;
  }
  const VivizVector up = at.position.unit();
  const VivizVector incoming = across(at.position - before.position, up);
  const VivizVector outgoing = across(after.position - at.position, up);
  // A nearly vertical move leaves almost no horizontal part, and its direction would be noise.
  if (incoming.length() <= kMinSegmentChordKm || outgoing.length() <= kMinSegmentChordKm) return 0;
  return angleBetween(incoming, outgoing) * 180.0 / std::numbers::pi;
}

}  // namespace

std::vector<FlightTrackPoint> visibleTrackPoints(const CorridorSiteResult& site, const GroundSite& centre,
                                                 double radiusKm) {
  const double reach = radiusKm + aircraftVisibilityRangeKm(centre.height, kAltitudeReachFeet);
  const double periodStart = static_cast<double>(site.start.millisecondsSinceEpoch()) / 1000.0;
  const double periodEnd = static_cast<double>(site.end.millisecondsSinceEpoch()) / 1000.0;
  std::vector<FlightTrackPoint> points;
  for (const CorridorResult& corridor : site.corridors) {
    for (const auto path : corridorEffectivePaths(corridor)) {
      for (const CorridorSection& section : path) {
        for (const CorridorObservation& observation : section.observations) {
          if (observation.rotorcraft == true) continue;
          // Finiteness is tested first because a NaN time would slip through the range test below,
          // where both comparisons are false.
          if (!std::isfinite(observation.time) || !std::isfinite(observation.altitude) ||
              !std::isfinite(observation.offset)) {
            continue;
          }
          if (observation.time < periodStart || observation.time >= periodEnd) continue;
          // The offset is measured at right angles to the section's bearing, hence the added
          // quarter turn: on a northbound section a positive offset lies to the east, a negative
          // one to the west.
          const common::GeoPoint position = corridorDestinationPoint(
              observation.offset, section.latitude, section.longitude, section.bearing + std::numbers::pi / 2);
          if (corridorDistanceKm(position.latitude, position.longitude, centre.latitude, centre.longitude) > reach) {
            continue;
          }
          points.push_back({observation.flightId,
                            {vivizVectorOf(position.latitude, position.longitude, observation.altitude * kKmPerFoot),
                             observation.time}});
        }
      }
    }
  }
  return points;
}

std::vector<std::pair<std::string, std::vector<CorridorTrackPoint>>> collectFlightSegments(
    const std::vector<FlightTrackPoint>& points) {
  std::vector<std::pair<std::string, std::map<std::int64_t, CorridorTrackPoint>>> flights;
  std::unordered_map<std::string, std::size_t> indexOf;
  for (const FlightTrackPoint& point : points) {
    // The stored index is the slot that the next line fills, so a new flight must be appended at
    // once. The vector keeps first-appearance order, which the hash map would not.
    const auto [it, added] = indexOf.try_emplace(point.flightId, flights.size());
    if (added) flights.emplace_back(point.flightId, std::map<std::int64_t, CorridorTrackPoint>{});
    // Times 100.01 and 100.04 both round to tenth 1000, so the second is dropped; 100.06 becomes
    // 1001 and stays.
    const auto tenth = static_cast<std::int64_t>(std::llround(point.point.time * 10));
    flights[it->second].second.try_emplace(tenth, point.point);
  }
  // Distinct tenths are distinct times, so the key order is the time order.
  std::vector<std::pair<std::string, std::vector<CorridorTrackPoint>>> sorted;
  sorted.reserve(flights.size());
  for (auto& [id, byTenth] : flights) {
    std::vector<CorridorTrackPoint> track;
    track.reserve(byTenth.size());
    for (auto& [tenth, point] : byTenth) track.push_back(point);
    sorted.emplace_back(id, std::move(track));
  }
  return sorted;
}

std::vector<FlightSegment> buildFlightSegments(const std::vector<std::pair<std::string, std::vector<CorridorTrackPoint>>>& flights,
                                               const base::CalendarDate& date,
                                               const std::shared_ptr<const base::IanaZone>& zone) {
  std::vector<FlightSegment> segments;
  for (const auto& [id, track] : flights) {
    for (std::size_t i = 1; i < track.size(); ++i) {
      const CorridorTrackPoint& p = track[i - 1];
      const CorridorTrackPoint& c = track[i];
      // A rejected pair leaves a gap in the flight; the points on either side of it are not
      // bridged.
      if (!usablePair(p, c)) continue;
      const std::int64_t startMs = std::llround(p.time * 1000);
      base::WallClock clock = wallClockInZone(zone, startMs * 1000);
      clock.year = date.year;
      clock.month = date.month;
      clock.day = date.day;
      clock.microsecond = 0;
      FlightSegment segment;
      segment.flightId = id;
      segment.earlier = p;
      segment.later = c;
      // The local clock time is kept rather than the UTC time, so a point seen at 14:30 local time
      // is replayed at 14:30 even if the zone's offset differs on the new date.
      segment.startUs = utcOfWallClock(zone, clock);
      // The end follows from the elapsed time, not from the later point's own clock reading. A
      // segment from 23:59:50 to 00:00:10 thus ends 20 s after its start instead of almost a day
      // before it.
      segment.endUs = segment.startUs + std::llround((c.time - p.time) * 1000) * 1000;
      // The point before may belong to a rejected pair, so turnAt checks it again, with a shorter
      // time limit.
      segment.turnDegrees = i >= 2 ? turnAt(track[i - 2], p, c) : 0;
      segments.push_back(std::move(segment));
    }
  }
  return segments;
}

// Moves along the straight chord, not the arc; at the longest chord of 8 km the middle sags only
// about 1.3 m.
VivizVector segmentPointAt(const FlightSegment& segment, double x) {
  return segment.earlier.position + (segment.later.position - segment.earlier.position) * x;
}

std::int64_t segmentTimeAt(const FlightSegment& segment, double x) {
  return segment.startUs + std::llround(static_cast<double>(segment.endUs - segment.startUs) * x);
}

}  // namespace orvane::aerospace
