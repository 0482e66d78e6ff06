#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// Where a track's object is at one time.
struct TrackPosition {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  KmlAltitudeMode altitudeMode = KmlAltitudeMode::clampToGround;
  std::optional<double> altitude{};  // metres
  double heading = 0;                // degrees, 0..<360
  double climbAngle = 0;             // degrees
  double bankAngle = 0;              // degrees, -35..35
  std::optional<double> gimbalHeading{};
  std::optional<double> gimbalPitch{};
  std::optional<double> speed{};  // km/h
  double fraction = 0;            // where the time lies in the timeline's span, 0..1

  friend bool operator==(const TrackPosition&, const TrackPosition&) = default;
};

// The times given to untimed samples spread over a chosen span by distance.
struct DistanceRetiming {
  std::int64_t start = 0;                // ms since the epoch, UTC
  std::int64_t durationMicroseconds = 0;
  double meanSpeed = 0;                  // km/h
};

// The timed path of a track: two samples or more placed between an
// effective start and end.
struct TrackTimeline {
  std::vector<KmlPoint> samples{};
  std::int64_t start = 0;  // ms since the epoch, UTC
  std::int64_t end = 0;    // ms since the epoch, UTC

  // positionAt(t) when start <= t <= end (both included); none outside.
  std::optional<TrackPosition> interpolatePosition(std::int64_t timeMs) const;
  // The position at `timeMs`, clamped to the span (before the start gives the
  // start position, after the end the end position); none without samples.
  std::optional<TrackPosition> positionAt(std::int64_t timeMs) const;

  friend bool operator==(const TrackTimeline&, const TrackTimeline&) = default;
};

// The timeline of a track's samples; none with fewer than two samples. Time
// mode none needs an override start and a duration above zero (the samples
// are then timed by distance over it); relative needs an override start;
// absolute shifts the recorded span to the override start when set.
std::optional<TrackTimeline> buildTrackTimeline(std::optional<std::int64_t> durationMicroseconds, std::int64_t end,
                                                std::int64_t start, const std::vector<KmlPoint>& samples,
                                                std::optional<std::int64_t> overrideStart, TrackTimeMode timeMode);

// The timeline of a listed track: none for regions and tracks that lack time
// placement, else buildTrackTimeline of its fields.
std::optional<TrackTimeline> trackTimelineOf(const Track& track, const std::vector<KmlPoint>& samples);

// Untimed samples given times spread by distance over the retiming, each
// with its mean speed, no gimbal angles and no segment start. Unchanged when
// any sample has a time or the path has no length.
std::vector<KmlPoint> retimeByDistance(const std::vector<KmlPoint>& samples, const DistanceRetiming& retiming);

// Great-circle metres between consecutive samples, summed, on the sphere
// 12,742,017.6 m across.
double pathLengthMetres(const std::vector<KmlPoint>& samples);
// The angle in -180..<180.
double wrapDeg180(double degrees);
// From a towards b by the fraction f the short way round, in 0..<360.
double lerpAngleDeg(double a, double b, double f);

}  // namespace orvane::user_data
