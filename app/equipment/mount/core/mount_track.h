#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

namespace orvane::equipment {

// One timed position of a target on the sky. The two angles are generic: the
// first is azimuth-like (azimuth, or right ascension in degrees), the second
// altitude-like (altitude, or declination).
struct TimedSkyPoint {
  double timeS = 0;        // seconds; seconds after liftoff for a rocket
  double firstDeg = 0;     // degrees
  double secondDeg = 0;    // degrees
  bool operator==(const TimedSkyPoint&) const = default;
};

// The target's state at one time of a track.
struct TrajectoryPoint {
  double timeS = 0;             // the asked time clamped into the track
  double firstDeg = 0;          // [0, 360)
  double secondDeg = 0;
  double firstRateDegPerS = 0;
  double secondRateDegPerS = 0;
  bool operator==(const TrajectoryPoint&) const = default;
};

// Thrown when a track would hold fewer than two points.
class MountTrackError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The message of a track built from too few points.
inline constexpr const char* kMountTrackTooFewPoints = "A mount track needs at least two timed sky points";

// The lowest second angle of an alt-azimuth track and of an equatorial one.
inline constexpr double kAltAzMinimumSecondDeg = 0;
inline constexpr double kEquatorialMinimumSecondDeg = -90;

// The points a track keeps, in order: finite values, the second angle within
// [minimum, 90], strictly rising times, and the first angle unwrapped so each
// lies within 180 degrees of the one before.
std::vector<TimedSkyPoint> cleanTimedSkyPoints(const std::vector<TimedSkyPoint>& points,
                                               double minimumSecondDeg = kAltAzMinimumSecondDeg);

// A time-ordered list of timed sky points that a mount follows; immutable.
class MountTrack {
 public:
  // The track of the cleaned points; throws MountTrackError when fewer than
  // two survive the cleaning.
  static MountTrack fromPoints(const std::vector<TimedSkyPoint>& points,
                               double minimumSecondDeg = kAltAzMinimumSecondDeg);

  const std::vector<TimedSkyPoint>& points() const { return points_; }

 private:
  explicit MountTrack(std::vector<TimedSkyPoint> points) : points_(std::move(points)) {}
  std::vector<TimedSkyPoint> points_;
};

// The time of the first and of the last point (seconds), and their difference.
double trajectoryStartTime(const MountTrack& track);
double trajectoryEndTime(const MountTrack& track);
double trajectoryDuration(const MountTrack& track);

// The interpolated state at `timeS`, clamped into the track; the rates are
// those of the segment that holds the time (degrees per second).
TrajectoryPoint trajectorySampleAt(const MountTrack& track, double timeS);

// The largest angular rate of either angle along the track (degrees per
// second); a crossing of north counts as the small step it is.
double trajectoryMaxRate(const MountTrack& track);

// A satellite sample already in the equatorial frame (seconds, right
// ascension in degrees, declination) as a timed sky point, unchanged.
TimedSkyPoint equatorialSampleToSkyPoint(double timeS, double rightAscensionDeg, double declinationDeg);

}  // namespace orvane::equipment
