/*
 * Places a track's samples in time and computes where its object stands at a given moment.
 * trackTimelineOf converts a stored track's milliseconds to microseconds, buildTrackTimeline
 * chooses the span by time mode, and untimed tracks get their times from retimeByDistance.
 * positionAt then maps a moment in the span to the samples' own clock, finds the samples around it
 * and leaves the blending to positionOnSegment. Entries at the same index in samples and
 * sampleTimes belong together, so the two vectors must keep equal length and order.
 */
#include "map/selection/tracks/core/track_timeline.h"

#include "common/geo/track_time_near_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

using user_data::KmlAltitudeMode;
using user_data::KmlPoint;

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMicrosPerHour = 3600.0 * 1e6;

double lerp(double a, double b, double f) { return a + (b - a) * f; }

// A value present at one end alone is held over the whole segment; blending needs both.
std::optional<double> lerpOrFirst(const std::optional<double>& a, const std::optional<double>& b, double f,
                                  bool angle) {
  if (a && b) return angle ? lerpAngleDeg(*a, *b, f) : lerp(*a, *b, f);
  return a ? a : b;
}

std::vector<std::optional<std::int64_t>> timesOf(const std::vector<KmlPoint>& samples) {
  std::vector<std::optional<std::int64_t>> times;
  times.reserve(samples.size());
  for (const KmlPoint& sample : samples) {
    times.push_back(sample.time ? std::optional<std::int64_t>(*sample.time * 1000) : std::nullopt);
  }
  return times;
}

std::optional<std::int64_t> firstTime(const TrackTimeline& timeline) {
  for (const auto& time : timeline.sampleTimes) {
    if (time) return time;
  }
  return std::nullopt;
}

// Slope of the straight line between two samples, 0 unless both altitudes are absolute. Under 1
// metre of ground distance it is 0 as well, since so short a base would turn a small altitude
// difference into a steep angle. 100 m up over 1000 m gives about 5.7 degrees.
double climbAngle(const TrackTimeline& timeline, std::size_t i, std::size_t j) {
  if (i == j) return 0;
  const KmlPoint& a = timeline.samples[i];
  const KmlPoint& b = timeline.samples[j];
  if (a.altitudeMode != KmlAltitudeMode::absolute || b.altitudeMode != KmlAltitudeMode::absolute) return 0;
  if (!a.altitude || !b.altitude) return 0;
  const double x = haversineMetres(a.latitude, a.longitude, b.latitude, b.longitude);
  if (x < 1) return 0;
  return std::atan2(*b.altitude - *a.altitude, x) / kDegToRad;
}

double bankAngle(const TrackTimeline& timeline, std::size_t i, std::size_t j) {
  if (i == j) return 0;
  const auto& t0 = timeline.sampleTimes[i];
  const auto& t1 = timeline.sampleTimes[j];
  if (!t0 || !t1) return 0;
  const double dt = static_cast<double>(*t1 - *t0) / 1e6;
  // Intervals of 0.05 seconds or less, among them times that run backwards, give no bank; this
  // also keeps zero out of the divisions below.
  if (dt <= 0.05) return 0;
  const KmlPoint& a = timeline.samples[i];
  const KmlPoint& b = timeline.samples[j];
  if (!a.hdg || !b.hdg) return 0;
  const double turn = wrapDeg180(*b.hdg - *a.hdg);
  const double v =
      a.spd ? *a.spd / 3.6 : haversineMetres(a.latitude, a.longitude, b.latitude, b.longitude) / dt;
  if (v < 1) return 0;
  // Bank of a level, coordinated turn: its tangent is turn rate times speed over gravity. Turning
  // 3 degrees a second at 100 m/s gives about 28 degrees.
  return std::clamp(std::atan2(turn * kDegToRad / dt * v, 9.80665) / kDegToRad, -35.0, 35.0);
}

TrackPosition positionOnSegment(const TrackTimeline& timeline, std::size_t i, double f, double fraction) {
  const std::size_t count = timeline.samples.size();
  const std::size_t j = std::min(i + 1, count - 1);
  const KmlPoint& s0 = timeline.samples[i];
  const KmlPoint& s1 = timeline.samples[j];
  TrackPosition position;
  position.latitude = lerp(s0.latitude, s1.latitude, f);
  // The step between the longitudes is wrapped first, so the object takes the short way: halfway
  // from 179 to -179 it is at 180, which wraps to -180.
  position.longitude = wrapDeg180(s0.longitude + wrapDeg180(s1.longitude - s0.longitude) * f);
  position.altitude = lerpOrFirst(s0.altitude, s1.altitude, f, false);
  position.altitudeMode = f >= 0.5 ? s1.altitudeMode : s0.altitudeMode;
  // A missing second heading repeats the first; a missing first one counts as 0.
  const double h0 = s0.hdg.value_or(0);
  const double h1 = s1.hdg ? *s1.hdg : s0.hdg.value_or(0);
  position.heading = lerpAngleDeg(h0, h1, f);
  position.climbAngle = climbAngle(timeline, i, j);
  position.bankAngle = bankAngle(timeline, i, j);
  position.gimbalHeading = lerpOrFirst(s0.gimbalHdg, s1.gimbalHdg, f, true);
  position.gimbalPitch = lerpOrFirst(s0.gimbalPitch, s1.gimbalPitch, f, false);
  position.speed = lerpOrFirst(s0.spd, s1.spd, f, false);
  position.fraction = fraction;
  return position;
}

}  // namespace

double wrapDeg180(double degrees) {
  double x = std::fmod(degrees + 180.0, 360.0);
  // std::fmod keeps the sign of its argument: for -190 it gives -10, which becomes 350 here and
  // then 170. The result runs from -180 up to but not including 180, so 180 itself comes back as
  // -180.
  if (x < 0) x += 360.0;
  return x - 180.0;
}

double lerpAngleDeg(double a, double b, double f) {
  // From 350 to 10 the wrapped difference is 20, so halfway is 360, returned as 0, and not 180.
  double x = std::fmod(a + wrapDeg180(b - a) * f, 360.0);
  if (x < 0) x += 360.0;
  return x;
}

double haversineMetres(double lat1, double lon1, double lat2, double lon2) {
  const double dLat = (lat2 - lat1) * kDegToRad;
  const double dLon = wrapDeg180(lon2 - lon1) * kDegToRad;
  const double s1 = std::sin(dLat / 2);
  const double s2 = std::sin(dLon / 2);
  const double a = s1 * s1 + std::cos(lat1 * kDegToRad) * std::cos(lat2 * kDegToRad) * s2 * s2;
  return std::atan2(std::sqrt(a), std::sqrt(1 - a)) * 12742017.6;
}

double pathLengthMetres(const std::vector<KmlPoint>& samples) {
  double total = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    total += haversineMetres(samples[i - 1].latitude, samples[i - 1].longitude, samples[i].latitude,
                             samples[i].longitude);
  }
  return total;
}

// A sample's time is its share of the path length: samples at 0, 1 and 4 km along a path given 60
// seconds get 0, 15 and 60 seconds after the start. The span of the returned timeline is still 0
// to 0; the caller sets start and end.
TrackTimeline retimeByDistance(const std::vector<KmlPoint>& samples, const DistanceRetiming& retiming) {
  TrackTimeline timeline{.samples = samples, .sampleTimes = timesOf(samples)};
  const double total = pathLengthMetres(samples);
  const bool timed = std::any_of(samples.begin(), samples.end(), [](const KmlPoint& s) { return s.time; });
  if (timed || !(total > 0)) return timeline;
  double travelled = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (i > 0) {
      travelled += haversineMetres(samples[i - 1].latitude, samples[i - 1].longitude, samples[i].latitude,
                                   samples[i].longitude);
    }
    const std::int64_t time =
        retiming.start + std::llround(travelled / total * static_cast<double>(retiming.duration));
    const KmlPoint& old = samples[i];
    timeline.samples[i] = KmlPoint{.latitude = old.latitude,
                                   .longitude = old.longitude,
                                   .altitudeMode = old.altitudeMode,
                                   .altitude = old.altitude,
                                   .time = time / 1000,
                                   .hdg = old.hdg,
                                   .spd = retiming.meanSpeed};
    timeline.sampleTimes[i] = time;
  }
  return timeline;
}

std::optional<TrackTimeline> buildTrackTimeline(std::optional<std::int64_t> duration, std::int64_t end,
                                                std::int64_t start, const std::vector<KmlPoint>& samples,
                                                std::optional<std::int64_t> overrideStart,
                                                user_data::TrackTimeMode timeMode) {
  if (samples.size() < 2) return std::nullopt;
  using user_data::TrackTimeMode;
  if (timeMode == TrackTimeMode::none) {
    // An untimed track needs both a chosen start and a positive duration; the duration is also the
    // divisor of the mean speed.
    if (!overrideStart || !duration || *duration <= 0) return std::nullopt;
    const double hours = static_cast<double>(*duration) / kMicrosPerHour;
    TrackTimeline timeline =
        retimeByDistance(samples, {.start = *overrideStart,
                                   .duration = *duration,
                                   .meanSpeed = pathLengthMetres(samples) / 1000.0 / hours});
    timeline.start = *overrideStart;
    timeline.end = *overrideStart + *duration;
    return timeline;
  }
  if (timeMode == TrackTimeMode::relative && !overrideStart) return std::nullopt;
  // The shift moves the span, not the samples: a track recorded from 1000 to 1600 and placed at
  // 5000 spans 5000 to 5600, with its sample times still starting at 1000. positionAt makes up the
  // difference.
  const std::int64_t shift = overrideStart ? *overrideStart - start : 0;
  return TrackTimeline{.samples = samples, .sampleTimes = timesOf(samples), .start = start + shift,
                       .end = end + shift};
}

std::optional<TrackTimeline> trackTimelineOf(const user_data::Track& track, const std::vector<KmlPoint>& samples) {
  const auto overrideStart =
      track.overrideStart ? std::optional<std::int64_t>(*track.overrideStart * 1000) : std::nullopt;
  return buildTrackTimeline(track.durationMicroseconds, track.recordedEnd * 1000, track.recordedStart * 1000,
                            samples, overrideStart, track.timeMode);
}

std::optional<TrackPosition> interpolatePosition(const TrackTimeline& timeline, std::int64_t time) {
  if (timeline.samples.size() < 2 || time < timeline.start || time > timeline.end) return std::nullopt;
  return positionAt(timeline, time);
}

std::optional<TrackPosition> positionAt(const TrackTimeline& timeline, std::int64_t time) {
  const std::size_t count = timeline.samples.size();
  if (count == 0) return std::nullopt;
  const std::int64_t d = timeline.end - timeline.start;
  const double a =
      d <= 0 ? 0.0 : std::clamp(static_cast<double>(time - timeline.start) / static_cast<double>(d), 0.0, 1.0);
  // The same share of the span is applied to the samples' clock: in a span of 5000 to 5600, time
  // 5150 is a quarter, and with a first sample time of 1000 the target is 1150.
  const std::int64_t target = firstTime(timeline).value_or(timeline.start) + std::llround(static_cast<double>(d) * a);
  if (count == 1) return positionOnSegment(timeline, 0, 0, a);
  // The binary search needs ascending sample times; a sample without a time counts as passed. k is
  // then the first sample later than the target.
  const auto after = std::partition_point(timeline.sampleTimes.begin(), timeline.sampleTimes.end(),
                                          [target](const auto& t) { return !t || *t <= target; });
  const std::size_t k = static_cast<std::size_t>(after - timeline.sampleTimes.begin());
  if (k == 0) return positionOnSegment(timeline, 0, 0, a);
  if (k == count) return positionOnSegment(timeline, count - 1, 0, a);
  const auto& t0 = timeline.sampleTimes[k - 1];
  const auto& t1 = timeline.sampleTimes[k];
  double f = 0;
  // Without two distinct times there is nothing to divide by, so f stays 0 and the object stands
  // on sample k - 1.
  if (t0 && t1 && std::llabs(*t1 - *t0) >= 1) {
    f = std::clamp(static_cast<double>(target - *t0) / static_cast<double>(*t1 - *t0), 0.0, 1.0);
  }
  return positionOnSegment(timeline, k - 1, f, a);
}

std::optional<std::int64_t> nearestTrackTime(const common::GeoPoint& place, const TrackTimeline& timeline) {
  common::TimedTrack track{.startMicros = timeline.start, .endMicros = timeline.end};
  track.points.reserve(timeline.samples.size());
  for (std::size_t i = 0; i < timeline.samples.size(); ++i) {
    // Untimed samples are passed on as well, with an empty time, so the path keeps its shape.
    track.points.push_back({{timeline.samples[i].latitude, timeline.samples[i].longitude}, timeline.sampleTimes[i]});
  }
  return common::trackTimeNearPoint(place, track);
}

}  // namespace orvane::map
