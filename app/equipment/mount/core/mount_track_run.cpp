/*
 * Compares the mount's measured pointing with the track's state and decides whether the reading
 * may be used for a correction.
 */
#include "equipment/mount/core/mount_track_run.h"

#include <cmath>

#include "base/angle_math.h"

namespace orvane::equipment {

std::optional<MountTrackingError> mountTrackingError(MountTrackRun& run, const std::optional<MountPosition>& position,
                                                     const TrajectoryPoint& state) {
  if (!position) return std::nullopt;
  const double azimuthError = base::normalizeDegreesSigned(state.firstDeg - position->azimuthDeg);
  const double altitudeError = state.secondDeg - position->altitudeDeg;
  // Stored before the outlier test, so a rejected reading still shows its errors. Without a
  // position the run keeps its earlier values and flag.
  run.lastFirstAxisErrorDeg = azimuthError;
  run.lastSecondAxisErrorDeg = altitudeError;
  // With a lag of 2 the limit is 17 degrees: an error of 17 passes, 17.5 does not.
  run.outlier = std::abs(azimuthError) > run.azimuthLagDeg + kTrackingOutlierMarginDeg ||
                std::abs(altitudeError) > run.altitudeLagDeg + kTrackingOutlierMarginDeg;
  if (run.outlier) return std::nullopt;
  return MountTrackingError{azimuthError, altitudeError};
}

}  // namespace orvane::equipment
