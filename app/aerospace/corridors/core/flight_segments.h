#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aerospace/corridors/core/transit_site_search.h"
#include "aerospace/corridors/core/viviz_vector.h"

namespace orvane::aerospace {

// An aircraft position (Zuzur-centred, km) at a time (seconds since the epoch).
struct CorridorTrackPoint {
  VivizVector position{};
  double time = 0;
};

// A track point of one flight.
struct FlightTrackPoint {
  std::string flightId{};
  CorridorTrackPoint point{};
};

// Two consecutive track points of a flight, replayed on the chosen date:
// `startUs` and `endUs` are UTC microseconds (whole milliseconds) of the
// earlier point's local clock time on that date and of that plus the time
// between the points. The turn (degrees) is the change of heading at the
// earlier point, 0 when unknown.
struct FlightSegment {
  std::string flightId{};
  CorridorTrackPoint earlier{};
  CorridorTrackPoint later{};
  std::int64_t startUs = 0;
  std::int64_t endUs = 0;
  double turnDegrees = 0;
};

// Limits of a usable segment.
inline constexpr double kMaxSegmentSeconds = 90;
inline constexpr double kMinSegmentChordKm = 0.001;
inline constexpr double kMaxSegmentChordKm = 8;
inline constexpr double kMaxSegmentSpeedKmPerSecond = 0.4;

// The positions of the site result's observations within reach of the centre
// (the radius plus the 1-degree range of a 60,000 ft aircraft), in corridor,
// path, section and observation order. Rotorcraft, non-finite values and
// times outside [period start, period end) are skipped.
std::vector<FlightTrackPoint> visibleTrackPoints(const CorridorSiteResult& site, const GroundSite& centre,
                                                 double radiusKm);

// The points of each flight (flights in order of first appearance), one per
// tenth of a second (the first one met wins), sorted by time.
std::vector<std::pair<std::string, std::vector<CorridorTrackPoint>>> collectFlightSegments(
    const std::vector<FlightTrackPoint>& points);

// The usable consecutive pairs of every flight, replayed on `date` in `zone`
// (null: UTC).
std::vector<FlightSegment> buildFlightSegments(const std::vector<std::pair<std::string, std::vector<CorridorTrackPoint>>>& flights,
                                               const base::CalendarDate& date,
                                               const std::shared_ptr<const base::IanaZone>& zone);

// The position at fraction x (0 to 1) of the segment, and its replayed instant
// (UTC microseconds).
VivizVector segmentPointAt(const FlightSegment& segment, double x);
std::int64_t segmentTimeAt(const FlightSegment& segment, double x);

}  // namespace orvane::aerospace
