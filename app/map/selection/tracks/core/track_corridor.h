#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/tracks/core/track_timeline.h"

namespace orvane::map {

// One moment of the ground corridor from which a track's object is seen in
// front of the Sun or the Moon.
struct CorridorSample {
  double azimuth = 0;       // degrees: the body seen from the centre point
  double extentBehind = 0;  // km, away from the azimuth direction
  double halfWidth = 0;     // km, across the azimuth direction
  double latitude = 0;      // degrees: the centre point
  double longitude = 0;
  double extentAhead = 0;  // km, towards the azimuth direction
  std::int64_t time = 0;   // ms since the epoch
};

// A timed point of a track for the corridor: altitude in km above sea level.
struct TransitInputPoint {
  double latitude = 0;
  double longitude = 0;
  double altitudeKm = 0;
  std::int64_t time = 0;  // ms since the epoch, UTC
};

struct CorridorInput {
  std::vector<TransitInputPoint> points{};
  double groundKm = 0;
};

struct SunMoonCorridor {
  std::vector<CorridorSample> sun{};
  std::vector<CorridorSample> moon{};
};

// The corridor points of a timeline: its samples with an absolute altitude
// and a time, their times moved with the timeline's start.
std::vector<TransitInputPoint> corridorPoints(const user_data::TrackTimeline& timeline);

// The ground height (metres) the corridor is computed for: -500 to 9000.
double clampCorridorGround(double metres);

// Whether an elevation change calls for a new corridor: 5 m or more.
bool corridorElevationMoved(std::optional<double> computedFor, double now);

struct CorridorHit {
  double azimuth = 0;     // degrees
  std::int64_t time = 0;  // ms since the epoch
};
// The zone of either corridor that holds `point` best (the smallest ellipse
// measure q <= 1, the edge included), with its moment.
std::optional<CorridorHit> findCorridorHit(const common::GeoPoint& point, const SunMoonCorridor& corridor);

}  // namespace orvane::map
