#pragma once

#include <optional>
#include <vector>

#include "base/local_vector.h"
#include "common/geo/panorama_canvas_projection.h"

namespace orvane::planning {

using base::LocalVector;

// A point in a frame's normalised coordinates: x to the right, y up, the
// frame edges at ±1.
struct FramePoint {
  double x = 0;
  double y = 0;
};

// One camera frame pointed at (yaw, pitch), degrees, never rolled: a
// rectilinear lens, or an equisolid fisheye limited by its image circle.
class ShotFrame {
 public:
  ShotFrame(double horizontalAngle, double verticalAngle, double yaw, double pitch,
            std::optional<double> fisheyeCircle = std::nullopt);

  double yaw() const { return yaw_; }
  double pitch() const { return pitch_; }
  double tanHalfH() const { return tanHalfH_; }
  double tanHalfV() const { return tanHalfV_; }
  const std::optional<double>& fisheyeCircle() const { return fisheyeCircle_; }
  double sinQuarterCircle() const { return sinQuarterCircle_; }
  const LocalVector& forward() const { return axes_.forward; }
  const LocalVector& right() const { return axes_.right; }
  const LocalVector& up() const { return axes_.up; }
  const common::PanoramaFrame& axes() const { return axes_; }

  // Where a unit direction lands in the frame, or none behind a rectilinear
  // frame or outside the fisheye's image circle.
  std::optional<FramePoint> projectToFrame(const LocalVector& d) const;
  // The direction projects and lies within the edges widened by `margin`.
  bool contains(const LocalVector& d, double margin = 1e-9) const;
  // The unit direction at frame coordinates (the inverse of projectToFrame).
  LocalVector directionAt(double x, double y) const;
  // normalise(forward·a + right·b + up·c).
  LocalVector combineAxes(double a, double b, double c) const;
  // 4n directions round the edge: top, right, bottom, left, n per side.
  std::vector<LocalVector> outline(int pointsPerSide) const;
  // How far (degrees, 0..180) the frame reaches in azimuth either side of
  // its yaw at elevation `elevation`.
  double halfWidthAt(double elevation) const;

 private:
  double yaw_;
  double pitch_;
  double tanHalfH_;
  double tanHalfV_;
  std::optional<double> fisheyeCircle_;
  double sinQuarterH_;
  double sinQuarterV_;
  double sinQuarterCircle_;
  common::PanoramaFrame axes_;
};

// The unit vector scaled to length 1 (the zero vector stays zero).
LocalVector normalised(const LocalVector& v);

}  // namespace orvane::planning
