#include "map/overlays/camera_fan/core/camera_fan_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180;

double acrossMm(bool portrait, FanSensor sensor) { return portrait ? sensor.heightMm : sensor.widthMm; }

}  // namespace

PlanePoint screenDirectionVector(double radians) { return {std::sin(radians), -std::cos(radians)}; }

double screenAngleOf(PlanePoint v) { return std::atan2(v.x, -v.y); }

double wrapAngle360(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  const double r = std::fmod(degrees, 360.0);
  const double wrapped = r < 0 ? r + 360 : r;
  return wrapped >= 360 ? 0 : wrapped;
}

double cameraScreenDirection(double directionDeg, double bearingDeg) { return (directionDeg - bearingDeg) * kRad; }

bool isMapTilted(double tiltDeg) { return std::abs(tiltDeg) >= 1; }

double cameraHalfFieldOfView(double focalMm, bool portrait, FanSensor sensor) {
  const double angle = 2 * std::atan(acrossMm(portrait, sensor) / (2 * focalMm)) / kRad;
  return std::clamp(std::isfinite(angle) ? angle : kFanMaxFieldDeg, kFanMinFieldDeg, kFanMaxFieldDeg) / 2 * kRad;
}

double focalForFieldOfView(double fovDeg, bool portrait, FanSensor sensor) {
  const double f = std::clamp(fovDeg, kFanMinFieldDeg, kFanMaxFieldDeg) * kRad;
  return acrossMm(portrait, sensor) / (2 * std::tan(f / 2));
}

double fanLengthForFocal(double focalMm) {
  const double f = std::clamp(std::isfinite(focalMm) ? focalMm : 35.0, kFanMinFocalMm, kFanMaxFocalMm);
  return 74 + 176 * (std::log(f) - std::log(kFanMinFocalMm)) / (std::log(kFanMaxFocalMm) - std::log(kFanMinFocalMm));
}

PlanePoint tiltedDirectionVector(double directionDeg, double bearingDeg, double tiltDeg) {
  const double a = (directionDeg - bearingDeg) * kRad;
  const PlanePoint v{std::sin(a), -std::cos(a) * std::cos(tiltDeg * kRad)};
  const double squared = v.x * v.x + v.y * v.y;
  if (squared < 1e-4) return screenDirectionVector(a);
  const double length = std::sqrt(squared);
  return {v.x / length, v.y / length};
}

double angularSeparation(double a, double b) {
  const double d = std::abs(a - b);
  return d >= 180 ? 360 - d : d;
}

double fanBisector(double left, double right) {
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

}  // namespace orvane::map
