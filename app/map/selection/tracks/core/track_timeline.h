#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/tracks/core/track.h"

namespace orvane::map {

// Where a track's object stands at one moment of its timeline.
struct TrackPosition {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  user_data::KmlAltitudeMode altitudeMode = user_data::KmlAltitudeMode::clampToGround;
  std::optional<double> altitude{};  // metres
  double heading = 0;                // degrees, 0..360
  double climbAngle = 0;             // degrees
  double bankAngle = 0;              // degrees
  std::optional<double> gimbalHeading{};
  std::optional<double> gimbalPitch{};
  std::optional<double> speed{};  // km/h
  double fraction = 0;            // where the time lies in the span, 0..1
};

// A path track placed in time: its samples (their own recorded times, which
// the shift below does not change) and the span they are shown over.
// Times are microseconds since the epoch, UTC.
struct TrackTimeline {
  std::vector<user_data::KmlPoint> samples{};
  // The samples' times in microseconds (none where a sample has no time).
  std::vector<std::optional<std::int64_t>> sampleTimes{};
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// Spreads untimed samples over a duration by the distance travelled.
struct DistanceRetiming {
  std::int64_t start = 0;     // microseconds since the epoch, UTC
  std::int64_t duration = 0;  // microseconds
  double meanSpeed = 0;       // km/h
};

// ((x + 180) mod 360, made positive) - 180.
double wrapDeg180(double degrees);
// (a + wrapDeg180(b - a) × f) mod 360.
double lerpAngleDeg(double a, double b, double f);
// Great-circle distance on the mean-radius sphere (diameter 12,742,017.6 m).
double haversineMetres(double lat1, double lon1, double lat2, double lon2);
double pathLengthMetres(const std::vector<user_data::KmlPoint>& samples);

// The samples with times spread by distance; unchanged when any sample has a
// time or the path has no length.
TrackTimeline retimeByDistance(const std::vector<user_data::KmlPoint>& samples, const DistanceRetiming& retiming);

// The timeline of a track from its span (microseconds since the epoch), its
// stored duration (microseconds), its samples, the start the user placed it
// at and its time mode; none for fewer than two samples or a track that
// cannot be placed in time.
std::optional<TrackTimeline> buildTrackTimeline(std::optional<std::int64_t> duration, std::int64_t end,
                                                std::int64_t start, const std::vector<user_data::KmlPoint>& samples,
                                                std::optional<std::int64_t> overrideStart,
                                                user_data::TrackTimeMode timeMode);

// The timeline of a stored track (its times in milliseconds).
std::optional<TrackTimeline> trackTimelineOf(const user_data::Track& track,
                                             const std::vector<user_data::KmlPoint>& samples);

// The position at `time` (microseconds), none outside the span (both ends in).
std::optional<TrackPosition> interpolatePosition(const TrackTimeline& timeline, std::int64_t time);
// The position at `time`, clamped to the span; none without samples.
std::optional<TrackPosition> positionAt(const TrackTimeline& timeline, std::int64_t time);

// The moment (milliseconds since the epoch) at which the timeline passes
// nearest to `place`, within 3 km of it; none farther away or with fewer
// than two samples.
std::optional<std::int64_t> nearestTrackTime(const common::GeoPoint& place, const TrackTimeline& timeline);

}  // namespace orvane::map
