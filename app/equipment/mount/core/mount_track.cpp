/*
 * Turns raw timed sky angles into a track and interpolates along it. Cleaning drops unusable
 * points and unwraps the first angle, so sampling and the rate search can subtract neighbouring
 * points directly, with no wrap handling of their own. MountTrack::fromPoints admits only two or
 * more cleaned points, and the start, end and sampling functions rely on that when they index the
 * list unchecked.
 */
#include "equipment/mount/core/mount_track.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::equipment {

std::vector<TimedSkyPoint> cleanTimedSkyPoints(const std::vector<TimedSkyPoint>& points, double minimumSecondDeg) {
  std::vector<TimedSkyPoint> kept;
  kept.reserve(points.size());
  for (const TimedSkyPoint& point : points) {
    if (!std::isfinite(point.timeS) || !std::isfinite(point.firstDeg) || !std::isfinite(point.secondDeg)) continue;
    // A dropped point leaves no mark: the points kept on either side become one segment, and
    // sampling interpolates straight across the gap.
    if (point.secondDeg < minimumSecondDeg || point.secondDeg > 90) continue;
    // Compared with the last kept point, so of two equal times the first wins: times 0, 10, 5, 12
    // keep 0, 10, 12.
    if (!kept.empty() && point.timeS <= kept.back().timeS) continue;
    TimedSkyPoint next = point;
    if (!kept.empty()) {
      // Whole turns only, so a crossing of north stays a small step.
      const double previous = kept.back().firstDeg;
      // After 350, a point at 10 differs by -340, which normalizes to +20 and is stored as 370; a
      // following 20 becomes 380.
      next.firstDeg = previous + base::normalizeDegreesSigned(point.firstDeg - previous);
    }
    kept.push_back(next);
  }
  return kept;
}

MountTrack MountTrack::fromPoints(const std::vector<TimedSkyPoint>& points, double minimumSecondDeg) {
  std::vector<TimedSkyPoint> cleaned = cleanTimedSkyPoints(points, minimumSecondDeg);
  if (cleaned.size() < 2) throw MountTrackError(kMountTrackTooFewPoints);
  return MountTrack(std::move(cleaned));
}

double trajectoryStartTime(const MountTrack& track) { return track.points().front().timeS; }
double trajectoryEndTime(const MountTrack& track) { return track.points().back().timeS; }
double trajectoryDuration(const MountTrack& track) { return trajectoryEndTime(track) - trajectoryStartTime(track); }

TrajectoryPoint trajectorySampleAt(const MountTrack& track, double timeS) {
  const auto& points = track.points();
  const double t = std::clamp(timeS, trajectoryStartTime(track), trajectoryEndTime(track));
  std::size_t end = points.size() - 1;
  // Starting at 1 guarantees a point before `end`. A time exactly on an inner point selects the
  // segment that ends there, so the rates are those of the earlier segment.
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].timeS >= t) {
      end = i;
      break;
    }
  }
  const TimedSkyPoint& p0 = points[end - 1];
  const TimedSkyPoint& p1 = points[end];
  const double dt = p1.timeS - p0.timeS;
  double fraction = 0, firstRate = 0, secondRate = 0;
  if (dt > 0) {
    fraction = (t - p0.timeS) / dt;
    firstRate = (p1.firstDeg - p0.firstDeg) / dt;
    secondRate = (p1.secondDeg - p0.secondDeg) / dt;
  }
  // The first angle is wrapped only after interpolation: halfway between 350 at 0 s and 370 at 10
  // s lies 360, returned as 0, with a rate of 2 degrees per second.
  return TrajectoryPoint{
      .timeS = t,
      .firstDeg = base::normalizeDegrees(p0.firstDeg + (p1.firstDeg - p0.firstDeg) * fraction),
      .secondDeg = p0.secondDeg + (p1.secondDeg - p0.secondDeg) * fraction,
      .firstRateDegPerS = firstRate,
      .secondRateDegPerS = secondRate,
  };
}

double trajectoryMaxRate(const MountTrack& track) {
  const auto& points = track.points();
  double maxRate = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double dt = points[i].timeS - points[i - 1].timeS;
    if (dt <= 0) continue;
    // The faster axis counts, not the combined speed: 3 and 4 degrees per second give 4.
    maxRate = std::max({maxRate, std::abs(points[i].firstDeg - points[i - 1].firstDeg) / dt,
                        std::abs(points[i].secondDeg - points[i - 1].secondDeg) / dt});
  }
  return maxRate;
}

TimedSkyPoint equatorialSampleToSkyPoint(double timeS, double rightAscensionDeg, double declinationDeg) {
  return TimedSkyPoint{.timeS = timeS, .firstDeg = rightAscensionDeg, .secondDeg = declinationDeg};
}

}  // namespace orvane::equipment
