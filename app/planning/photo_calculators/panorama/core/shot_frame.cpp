/*
 * Converts between directions on the sphere and a camera frame's normalised coordinates, for
 * rectilinear and equisolid fisheye lenses. The constructor reduces the angles to tangents and
 * quarter-angle sines once, and projectToFrame and directionAt then pick the lens model by whether
 * a fisheye circle is set. The containment, outline and width queries go through those two, so
 * they follow either lens without cases of their own.
 */
#include "planning/photo_calculators/panorama/core/shot_frame.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::planning {
namespace {

LocalVector operator*(const LocalVector& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
LocalVector operator+(const LocalVector& a, const LocalVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

LocalVector normalised(const LocalVector& v) {
  const double length = std::sqrt(v.dot(v));
  // Written as a negation so that a NaN length also returns the input untouched.
  if (!(length > 0)) return v;
  return v * (1 / length);
}

// The edge of a frame lies half its angle off axis, and equisolid radii use half of that again,
// hence the quarter angles. The clamps keep tangents finite and divisors above zero.
ShotFrame::ShotFrame(double horizontalAngle, double verticalAngle, double yaw, double pitch,
                     std::optional<double> fisheyeCircle)
    : yaw_(yaw),
      pitch_(pitch),
      tanHalfH_(base::tanDegrees(std::clamp(horizontalAngle, 0.01, 179.0) / 2)),
      tanHalfV_(base::tanDegrees(std::clamp(verticalAngle, 0.01, 179.0) / 2)),
      fisheyeCircle_(fisheyeCircle),
      sinQuarterH_(base::sinDegrees(std::clamp(horizontalAngle, 0.01, 359.0) / 4)),
      sinQuarterV_(base::sinDegrees(std::clamp(verticalAngle, 0.01, 359.0) / 4)),
      sinQuarterCircle_(base::sinDegrees(std::clamp(fisheyeCircle.value_or(180.0), 1.0, 359.0) / 4)),
      axes_(common::PanoramaFrame::fromYawPitch(yaw, pitch)) {}

std::optional<FramePoint> ShotFrame::projectToFrame(const LocalVector& d) const {
  if (!fisheyeCircle_) {
    const double f = forward().dot(d);
    // Directions at right angles to the axis would divide by about zero, and those behind would
    // land mirrored inside the frame.
    if (!(f > 1e-9)) return std::nullopt;
    return FramePoint{right().dot(d) / f / tanHalfH_, up().dot(d) / f / tanHalfV_};
  }
  // Equisolid: the image radius grows with sin(theta / 2) of the off-axis angle.
  const double c = std::clamp(forward().dot(d), -1.0, 1.0);
  const double s = std::sin(std::acos(c) / 2);
  // The tiny factor admits directions exactly on the rim despite rounding.
  if (!(s <= sinQuarterCircle_ * 1.000000001)) return std::nullopt;
  const double a = right().dot(d), b = up().dot(d);
  const double r = std::sqrt(a * a + b * b);
  // Straight ahead there is no sideways direction to divide by, so the centre is returned
  // directly.
  if (r < 1e-12) return FramePoint{0, 0};
  // For a 180 degree wide frame, a direction 90 degrees to the right has s = sin 45 = 0.707 and
  // the divisor is 0.707 too, which gives x = 1.
  return FramePoint{a * s / r / sinQuarterH_, b * s / r / sinQuarterV_};
}

bool ShotFrame::contains(const LocalVector& d, double margin) const {
  const auto p = projectToFrame(d);
  return p && std::fabs(p->x) <= 1 + margin && std::fabs(p->y) <= 1 + margin;
}

LocalVector ShotFrame::directionAt(double x, double y) const {
  if (!fisheyeCircle_) return normalised(forward() + right() * (x * tanHalfH_) + up() * (y * tanHalfV_));
  double a = x * sinQuarterH_, b = y * sinQuarterV_;
  double e = std::sqrt(a * a + b * b);
  if (e < 1e-12) return forward();
  // Points beyond the image circle slide along their ray to its rim, so here the result no longer
  // projects back to the same coordinates.
  if (e > sinQuarterCircle_) {
    a *= sinQuarterCircle_ / e;
    b *= sinQuarterCircle_ / e;
    e = sinQuarterCircle_;
  }
  const double theta = 2 * std::asin(std::clamp(e, 0.0, 1.0));
  return normalised(forward() * std::cos(theta) + (right() * a + up() * b) * (std::sin(theta) / e));
}

LocalVector ShotFrame::combineAxes(double a, double b, double c) const {
  return normalised(forward() * a + right() * b + up() * c);
}

std::vector<LocalVector> ShotFrame::outline(int pointsPerSide) const {
  std::vector<LocalVector> ring;
  if (pointsPerSide <= 0) return ring;
  const int n = pointsPerSide;
  ring.reserve(4 * static_cast<size_t>(n));
  // Each side starts at its own corner and stops one step short of the next, so no corner repeats:
  // with n = 2 the top gives x = -1 and 0, and the right side begins at (1, 1).
  for (int j = 0; j < n; ++j) ring.push_back(directionAt(2.0 * j / n - 1, 1));
  for (int j = 0; j < n; ++j) ring.push_back(directionAt(1, 1 - 2.0 * j / n));
  for (int j = 0; j < n; ++j) ring.push_back(directionAt(1 - 2.0 * j / n, -1));
  for (int j = 0; j < n; ++j) ring.push_back(directionAt(-1, 2.0 * j / n - 1));
  return ring;
}

double ShotFrame::halfWidthAt(double elevation) const {
  if (!contains(LocalVector::fromAzimuthElevation(yaw_, elevation))) return 0;
  // A frame that holds even the opposite meridian, as one over a pole can, is taken to cover the
  // whole circle at this elevation.
  if (contains(LocalVector::fromAzimuthElevation(yaw_ + 180, elevation))) return 180;
  double inside = 0, outside = 180;
  // Bisection keeps the left bound covered and the right one not; 40 halvings of 180 degrees leave
  // a gap below 1e-9.
  for (int round = 0; round < 40; ++round) {
    const double middle = (inside + outside) / 2;
    if (contains(LocalVector::fromAzimuthElevation(yaw_ + middle, elevation))) {
      inside = middle;
    } else {
      outside = middle;
    }
  }
  return inside;
}

}  // namespace orvane::planning
