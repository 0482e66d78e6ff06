/*
 * Stateless screen maths for the camera fan: it turns camera values into angles, lengths and
 * vectors, and decides what a pointer grabs. Angles for drawing and hit tests are radians, while
 * the edge and drag-mode functions work in degrees, so callers must convert between the two
 * groups. Bad focal lengths are replaced or clamped here, so that the results stay drawable.
 */
#include "map/overlays/camera_fan/core/camera_fan_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180;

double acrossMm(bool portrait, FanSensor sensor) { return portrait ? sensor.heightMm : sensor.widthMm; }

double distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double squared = dx * dx + dy * dy;
  // Clamping t keeps the nearest point between the two ends. A segment of zero length has no
  // direction to divide by, so t stays 0 and the distance is measured to a.
  const double t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

}  // namespace

PlanePoint screenDirectionVector(double radians) { return {std::sin(radians), -std::cos(radians)}; }

// Undoes screenDirectionVector: (1, 0), pointing right, gives pi / 2.
double screenAngleOf(PlanePoint v) { return std::atan2(v.x, -v.y); }


double cameraScreenDirection(double directionDeg, double bearingDeg) { return (directionDeg - bearingDeg) * kRad; }

bool isMapTilted(double tiltDeg) { return std::abs(tiltDeg) >= 1; }

double cameraHalfFieldOfView(double focalMm, bool portrait, FanSensor sensor) {
  const double angle = 2 * std::atan(acrossMm(portrait, sensor) / (2 * focalMm)) / kRad;
  // A 36 mm side at 35 mm gives about 54.4°, so the result is 27.2° in radians. A focal length of
  // 0 gives 180° and is cut to 170°; NaN also becomes 170°.
  return std::clamp(std::isfinite(angle) ? angle : kFanMaxFieldDeg, kFanMinFieldDeg, kFanMaxFieldDeg) / 2 * kRad;
}

double focalForFieldOfView(double fovDeg, bool portrait, FanSensor sensor) {
  // The clamp keeps the tangent below away from zero and from its pole at 90°. For example, 90°
  // across 36 mm gives 18 mm.
  const double f = std::clamp(fovDeg, kFanMinFieldDeg, kFanMaxFieldDeg) * kRad;
  return acrossMm(portrait, sensor) / (2 * std::tan(f / 2));
}

double fanLengthForFocal(double focalMm) {
  const double f = std::clamp(std::isfinite(focalMm) ? focalMm : 35.0, kFanMinFocalMm, kFanMaxFocalMm);
  // Equal focal ratios add equal lengths: 35 mm gives about 113 px.
  return 74 + 176 * (std::log(f) - std::log(kFanMinFocalMm)) / (std::log(kFanMaxFocalMm) - std::log(kFanMinFocalMm));
}

PlanePoint tiltedDirectionVector(double directionDeg, double bearingDeg, double tiltDeg) {
  const double a = (directionDeg - bearingDeg) * kRad;
  const PlanePoint v{std::sin(a), -std::cos(a) * std::cos(tiltDeg * kRad)};
  const double squared = v.x * v.x + v.y * v.y;
  // Looking almost straight up or down the screen at a tilt near 90° leaves a vector too short to
  // normalise reliably.
  if (squared < 1e-4) return screenDirectionVector(a);
  const double length = std::sqrt(squared);
  return {v.x / length, v.y / length};
}

double angularSeparation(double a, double b) {
  const double d = std::abs(a - b);
  return d >= 180 ? 360 - d : d;
}

double fanBisector(double left, double right) {
  // Edges 350 and 10 differ by 340, so half of the remaining 20 is added to 350, and 360 wraps to
  // 0.
  const double e = std::abs(left - right);
  double middle = 0;
  if (left <= right) {
    middle = e < 180 ? left + e / 2 : right + (360 - e) / 2;
  } else {
    middle = e >= 180 ? left + (360 - e) / 2 : right + e / 2;
  }
  return wrapAngle360(middle);
}

bool isInsideFan(double a, double left, double right) {
  // A difference above 180 means the fan crosses north: with edges 350 and 10, 5 is inside and 180
  // is not.
  if (std::abs(left - right) <= 180) {
    if (left < right) return left < a && a < right;
    return right < a && a < left;
  }
  if (left > right) return a < right || a > left;
  return a < left || a > right;
}

FanDragChoice chooseFanDragMode(double p, double l, double r, double c) {
  const double toLeft = angularSeparation(p, l);
  const double toRight = angularSeparation(p, r);
  // Must come before the edge tests, or a narrow fan could hardly be turned: with edges 100 and
  // 108, a pointer at 103 is 3° from an edge yet still turns the fan.
  if (angularSeparation(l, r) < 12 && isInsideFan(p, l, r)) return {FanDragMode::direction, c - p};
  if (toLeft < 6 && toLeft <= toRight) return {FanDragMode::edge1, l - p};
  if (toRight < 6 && toLeft >= toRight) return {FanDragMode::edge2, r - p};
  if (isInsideFan(p, l, r)) return {FanDragMode::direction, c - p};
  return {};
}

bool pinOutsideFanInset(PlanePoint pin, double width, double height) {
  constexpr double kInset = 8;
  return pin.x < kInset || pin.x >= width - kInset || pin.y < kInset || pin.y >= height - kInset;
}

bool fanTakesPointer(PlanePoint pointer, PlanePoint pin, double direction, double halfAngle, double length,
                     const std::vector<PlanePoint>& edgePath) {
  // The pin marker keeps its own taps and drags.
  if (distance(pointer, {pin.x, pin.y + 28}) <= std::sqrt(1360.0)) return false;
  // A traced path replaces the tip, edge and length tests below altogether.
  if (edgePath.size() > 3) {
    for (std::size_t i = 1; i < edgePath.size(); ++i) {
      if (distanceToSegment(pointer, edgePath[i - 1], edgePath[i]) <= 20) return true;
    }
    return false;
  }
  const double fromPin = distance(pointer, pin);
  if (fromPin < 32 || fromPin > length + 34) return false;
  const auto along = [&](double angle) {
    const PlanePoint unit = screenDirectionVector(angle);
    return PlanePoint{pin.x + unit.x * length, pin.y + unit.y * length};
  };
  if (distance(pointer, along(direction)) <= 34) return true;
  return distanceToSegment(pointer, pin, along(direction - halfAngle)) <= 18 ||
         distanceToSegment(pointer, pin, along(direction + halfAngle)) <= 18;
}

}  // namespace orvane::map
