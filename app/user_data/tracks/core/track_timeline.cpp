/*
 * Builds a track's timed path and answers where its object is, and how it is oriented, at a given
 * time. The builder checks the time mode, spreads untimed samples over the chosen duration by
 * distance, and sets the effective start and end. A lookup turns the time into a fraction of that
 * span, finds the two samples around it and blends them, deriving climb and bank from the pair.
 * Samples of recorded tracks keep their recorded times even when an override start moves the span,
 * so the timeline's bounds and its samples' times may lie on different clocks.
 */
#include "user_data/tracks/core/track_timeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {
namespace {

constexpr double kSphereDiameterMetres = 12742017.6;
constexpr double kGravity = 9.80665;  // m/s²
constexpr double kMaxBankDegrees = 35;

double haversineMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  return common::haversineDistance(latitude1, longitude1, latitude2, longitude2, kSphereDiameterMetres);
}

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

template <typename T>
std::optional<T> firstSet(const std::optional<T>& a, const std::optional<T>& b) {
  return a ? a : b;
}

// With one value missing the other is held over the whole segment rather than dropped.
std::optional<double> lerpBoth(const std::optional<double>& a, const std::optional<double>& b, double f) {
  if (a && b) return *a + (*b - *a) * f;
  return firstSet(a, b);
}

// Both altitudes must be absolute, since heights with another reference cannot be subtracted to
// give a climb. Under 1 m of ground distance the angle would be mostly noise, so it is 0. Climbing
// 100 m over 1,000 m gives about 5.7 degrees.
double climbAngle(const KmlPoint& s0, const KmlPoint& s1, bool samePoint) {
  if (samePoint || s0.altitudeMode != KmlAltitudeMode::absolute || s1.altitudeMode != KmlAltitudeMode::absolute ||
      !s0.altitude || !s1.altitude) {
    return 0;
  }
  const double run = haversineMetres(s0.latitude, s0.longitude, s1.latitude, s1.longitude);
  if (run < 1) return 0;
  return degrees(std::atan2(*s1.altitude - *s0.altitude, run));
}

// The bank of a coordinated turn: atan(turn rate × speed / gravity), positive when the heading
// increases. Turning 3 degrees in 1 s at 360 km/h (100 m/s) gives about 28 degrees. Very short
// intervals are skipped because dividing by them would blow up the turn rate.
double bankAngle(const KmlPoint& s0, const KmlPoint& s1, bool samePoint) {
  if (samePoint || !s0.time || !s1.time || !s0.hdg || !s1.hdg) return 0;
  const double seconds = static_cast<double>(*s1.time - *s0.time) / 1000;
  if (seconds <= 0.05) return 0;
  // Wrapping makes a change from 350 to 10 degrees a turn of 20, not -340.
  const double turn = radians(wrapDeg180(*s1.hdg - *s0.hdg));
  const double speed = s0.spd ? *s0.spd / 3.6
                              : haversineMetres(s0.latitude, s0.longitude, s1.latitude, s1.longitude) / seconds;
  if (speed < 1) return 0;
  return std::clamp(degrees(std::atan2(turn / seconds * speed, kGravity)), -kMaxBankDegrees, kMaxBankDegrees);
}

// Needs a valid index `i`. For the last sample `next` equals `i`, so both ends are the same point
// and climb and bank are 0.
TrackPosition positionOnSegment(const std::vector<KmlPoint>& samples, std::size_t i, double f, double fraction) {
  const std::size_t next = std::min(i + 1, samples.size() - 1);
  const KmlPoint& s0 = samples[i];
  const KmlPoint& s1 = samples[next];
  TrackPosition position;
  position.latitude = s0.latitude + (s1.latitude - s0.latitude) * f;
  // The difference is wrapped so that a path over the 180 degree meridian takes the short way:
  // halfway from 179 to -179 is -180, not 0.
  position.longitude = wrapDeg180(s0.longitude + wrapDeg180(s1.longitude - s0.longitude) * f);
  position.altitude = lerpBoth(s0.altitude, s1.altitude, f);
  // A mode cannot be blended, so it switches at the middle of the segment.
  position.altitudeMode = f >= 0.5 ? s1.altitudeMode : s0.altitudeMode;
  const double h0 = s0.hdg.value_or(0);
  const double h1 = s1.hdg ? *s1.hdg : h0;
  position.heading = lerpAngleDeg(h0, h1, f);
  position.climbAngle = climbAngle(s0, s1, i == next);
  position.bankAngle = bankAngle(s0, s1, i == next);
  position.gimbalHeading = s0.gimbalHdg && s1.gimbalHdg
                               ? std::optional(lerpAngleDeg(*s0.gimbalHdg, *s1.gimbalHdg, f))
                               : firstSet(s0.gimbalHdg, s1.gimbalHdg);
  position.gimbalPitch = lerpBoth(s0.gimbalPitch, s1.gimbalPitch, f);
  position.speed = lerpBoth(s0.spd, s1.spd, f);
  position.fraction = fraction;
  return position;
}

}  // namespace

double pathLengthMetres(const std::vector<KmlPoint>& samples) {
  double total = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    total += haversineMetres(samples[i - 1].latitude, samples[i - 1].longitude, samples[i].latitude,
                             samples[i].longitude);
  }
  return total;
}

double wrapDeg180(double degrees) {
  // std::fmod keeps the sign of its first argument, hence the correction below. 190 becomes 10 and
  // then -170; -190 becomes -10, 350 and then 170.
  double wrapped = std::fmod(degrees + 180, 360);
  if (wrapped < 0) wrapped += 360;
  return wrapped - 180;
}

double lerpAngleDeg(double a, double b, double f) {
  // From 350 to 10 at 0.5 the sum is 360, which the remainder brings to 0.
  double angle = std::fmod(a + wrapDeg180(b - a) * f, 360);
  if (angle < 0) angle += 360;
  return angle;
}

std::vector<KmlPoint> retimeByDistance(const std::vector<KmlPoint>& samples, const DistanceRetiming& retiming) {
  const bool timed = std::any_of(samples.begin(), samples.end(), [](const KmlPoint& s) { return s.time.has_value(); });
  const double total = pathLengthMetres(samples);
  if (timed || !(total > 0)) return samples;
  std::vector<KmlPoint> retimed;
  retimed.reserve(samples.size());
  double travelled = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const KmlPoint& sample = samples[i];
    if (i > 0) {
      travelled += haversineMetres(samples[i - 1].latitude, samples[i - 1].longitude, sample.latitude, sample.longitude);
    }
    // Starts from an empty point, so fields not copied here stay at their defaults.
    KmlPoint next;
    next.latitude = sample.latitude;
    next.longitude = sample.longitude;
    next.altitudeMode = sample.altitudeMode;
    next.altitude = sample.altitude;
    next.hdg = sample.hdg;
    next.spd = retiming.meanSpeed;
    // A sample 250 m along a 1,000 m path with a duration of 3,600,000,000 µs lands 900,000 ms
    // after the start. `travelled` adds the same legs in the same order as `total`, so the last
    // sample's share is 1.
    const double micros = std::round(travelled / total * static_cast<double>(retiming.durationMicroseconds));
    next.time = retiming.start + static_cast<std::int64_t>(std::llround(micros / 1000));
    retimed.push_back(next);
  }
  return retimed;
}

// `end` comes before `start` in the parameters, and both are plain integers, so the compiler will
// not notice a swap.
std::optional<TrackTimeline> buildTrackTimeline(std::optional<std::int64_t> durationMicroseconds, std::int64_t end,
                                                std::int64_t start, const std::vector<KmlPoint>& samples,
                                                std::optional<std::int64_t> overrideStart, TrackTimeMode timeMode) {
  if (samples.size() < 2) return std::nullopt;
  if (timeMode == TrackTimeMode::none) {
    if (!overrideStart || !durationMicroseconds || *durationMicroseconds <= 0) return std::nullopt;
    // There are 3.6e9 µs in an hour: 450 km in 1,800,000,000 µs is 0.5 h, a mean speed of 900
    // km/h.
    const double hours = static_cast<double>(*durationMicroseconds) / 3.6e9;
    const DistanceRetiming retiming{*overrideStart, *durationMicroseconds, pathLengthMetres(samples) / 1000 / hours};
    return TrackTimeline{retimeByDistance(samples, retiming), *overrideStart,
                         *overrideStart + *durationMicroseconds / 1000};
  }
  if (timeMode == TrackTimeMode::relative && !overrideStart) return std::nullopt;
  // Only the bounds move, by the same amount. A recording from 1,000 to 3,000 with an override
  // start of 5,000 runs from 5,000 to 7,000, and positionAt maps times back to the samples.
  const std::int64_t shift = overrideStart ? *overrideStart - start : 0;
  return TrackTimeline{samples, start + shift, end + shift};
}

std::optional<TrackTimeline> trackTimelineOf(const Track& track, const std::vector<KmlPoint>& samples) {
  if (track.isRegion || trackLacksTimePlacement(track)) return std::nullopt;
  return buildTrackTimeline(track.durationMicroseconds, track.recordedEnd, track.recordedStart, samples,
                            track.overrideStart, track.timeMode);
}

std::optional<TrackPosition> TrackTimeline::interpolatePosition(std::int64_t timeMs) const {
  if (samples.size() < 2 || timeMs < start || timeMs > end) return std::nullopt;
  return positionAt(timeMs);
}

std::optional<TrackPosition> TrackTimeline::positionAt(std::int64_t timeMs) const {
  if (samples.empty()) return std::nullopt;
  const double span = static_cast<double>(end - start);
  // An empty or reversed span gives 0, which avoids dividing by zero.
  const double fraction = span <= 0 ? 0 : std::clamp(static_cast<double>(timeMs - start) / span, 0.0, 1.0);
  const auto firstTimed = std::find_if(samples.begin(), samples.end(), [](const KmlPoint& s) { return s.time; });
  const std::int64_t base = firstTimed != samples.end() ? *firstTimed->time : start;
  // The samples keep their own times; the target is expressed in them.
  const double target = static_cast<double>(base) + std::round(span * fraction);
  if (samples.size() == 1) return positionOnSegment(samples, 0, 0, fraction);
  // Finds the first sample timed after the target; untimed samples count as before it. The binary
  // search relies on sample times that do not decrease.
  const auto after = std::partition_point(samples.begin(), samples.end(), [&](const KmlPoint& s) {
    return !(s.time && static_cast<double>(*s.time) > target);
  });
  const auto k = static_cast<std::size_t>(after - samples.begin());
  if (k == 0) return positionOnSegment(samples, 0, 0, fraction);
  // No sample is later than the target, so the position rests on the last one.
  if (k == samples.size()) return positionOnSegment(samples, k - 1, 0, fraction);
  const KmlPoint& s0 = samples[k - 1];
  const KmlPoint& s1 = samples[k];
  double f = 0;
  // If the earlier sample has no time, or both times are equal, `f` stays 0 and the position is
  // that of the earlier sample.
  if (s0.time && s1.time && *s1.time != *s0.time) {
    f = std::clamp((target - static_cast<double>(*s0.time)) / static_cast<double>(*s1.time - *s0.time), 0.0, 1.0);
  }
  return positionOnSegment(samples, k - 1, f, fraction);
}

}  // namespace orvane::user_data
