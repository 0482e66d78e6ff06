#pragma once

#include <optional>

#include "equipment/mount/core/mount_track.h"

namespace orvane::equipment {

// The frame a tracking run follows its track in: azimuth and altitude, or
// right ascension and declination.
enum class MountTrackFrame { altAz, equatorial };

// The mount's measured pointing (degrees).
struct MountPosition {
  double azimuthDeg = 0;
  double altitudeDeg = 0;
  bool operator==(const MountPosition&) const = default;
};

// The state of one tracking run that its loop keeps and its readout shows.
struct MountTrackRun {
  MountTrackFrame frame = MountTrackFrame::altAz;
  // The last tracking errors (degrees), none until measured.
  std::optional<double> lastFirstAxisErrorDeg{};
  std::optional<double> lastSecondAxisErrorDeg{};
  // The last reading lay beyond the tracking window: corrections are paused.
  bool outlier = false;
  // The accumulated shortfalls of each axis (degrees, never below 0).
  double azimuthLagDeg = 0;
  double altitudeLagDeg = 0;
  // The rates last sent to the axes (degrees per second, after the
  // axis-reversal signs), none until one was commanded.
  std::optional<double> lastFirstAxisRateDegPerS{};
  std::optional<double> lastSecondAxisRateDegPerS{};
  double speed = 1;  // speed factor, > 0
};

// How far the mount is off the path (degrees).
struct MountTrackingError {
  double azimuthErrorDeg = 0;
  double altitudeErrorDeg = 0;
  bool operator==(const MountTrackingError&) const = default;
};

// How far beyond its accumulated lag an axis may be off before a reading
// counts as an outlier (degrees).
inline constexpr double kTrackingOutlierMarginDeg = 15;

// The error of the mount's position against the target's state, stored in the
// run as its last errors with the outlier flag; none without a position or for
// an outlier.
std::optional<MountTrackingError> mountTrackingError(MountTrackRun& run, const std::optional<MountPosition>& position,
                                                     const TrajectoryPoint& state);

}  // namespace orvane::equipment
