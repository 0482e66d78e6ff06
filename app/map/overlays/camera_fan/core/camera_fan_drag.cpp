/*
 * Turns pointer positions around the camera pin into a camera direction and a focal length,
 * without changing the camera itself. One kind of drag moves the fan as a whole or by an edge, the
 * other moves one of three handles; both record the start values, answer new values at each step
 * and finish by saying what to store or restore. They share the start vector and the handle
 * offset, and handleDragging_ keeps the steps of one from acting on the other. Start angles and
 * handle edges are kept in radians, camera directions and drag offsets in degrees.
 */
#include "map/overlays/camera_fan/core/camera_fan_drag.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;

PlanePoint scaled(PlanePoint v, double k) { return {v.x * k, v.y * k}; }

// Radians into (-pi, pi].
double intoHalfTurn(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

}  // namespace

// A finished drag clears handleOffset_, which returns the handle to the length that belongs to the
// focal length.
PlanePoint CameraFanDrag::defaultHandleOffset(const FanCameraValues& values) const {
  if (handleOffset_) return *handleOffset_;
  return scaled(screenDirectionVector(cameraScreenDirection(values.directionDeg, values.bearingDeg)),
                fanLengthForFocal(values.focalMm));
}

void CameraFanDrag::record(PlanePoint pin, PlanePoint pointer, const FanCameraValues& values) {
  PlanePoint v{pointer.x - pin.x, pointer.y - pin.y};
  // A press exactly on the pin has no angle, so the handle's own offset takes its place.
  if (v.x == 0 && v.y == 0) v = defaultHandleOffset(values);
  dragStart_ = v;
  startLength_ = fanLengthForFocal(values.focalMm);
  startScreenDirection_ = cameraScreenDirection(values.directionDeg, values.bearingDeg);
  startDirectionDeg_ = values.directionDeg;
  startFocalMm_ = values.focalMm;
  startHalfAngle_ = cameraHalfFieldOfView(values.focalMm, values.portrait, values.sensor);
  offsetDeg_ = 0;
}

// Without a pin nothing is recorded, and the later steps find no drag. The call to record must
// come first, because the angles below are worked out from the values it sets.
void CameraFanDrag::start(std::optional<PlanePoint> pin, PlanePoint pointer, const FanCameraValues& values) {
  if (!pin) return;
  record(*pin, pointer, values);
  const double p = wrapAngle360(screenAngleOf(*dragStart_) / kRad);
  const double c = wrapAngle360(startScreenDirection_ / kRad);
  const double l = wrapAngle360((startScreenDirection_ - startHalfAngle_) / kRad);
  const double r = wrapAngle360((startScreenDirection_ + startHalfAngle_) / kRad);
  const FanDragChoice choice = chooseFanDragMode(p, l, r, c);
  mode_ = choice.mode;
  offsetDeg_ = choice.offsetDeg;
  handleOffset_ = scaled(screenDirectionVector(startScreenDirection_), startLength_);
}

// Clamps the field between the edges and then the focal length, while the middle comes from the
// edges as dragged. A middle of 10 on a map with bearing 355 gives a camera direction of 5.
FanDragValues CameraFanDrag::applyEdges(double leftDeg, double rightDeg, const FanCameraValues& values) {
  const double fov = std::clamp(angularSeparation(leftDeg, rightDeg), kFanMinFieldDeg, kFanMaxFieldDeg);
  const double middle = fanBisector(leftDeg, rightDeg);
  const double focal = std::clamp(focalForFieldOfView(fov, values.portrait, values.sensor), kFanMinFocalMm,
                                  kFanMaxFocalMm);
  handleOffset_ = scaled(screenDirectionVector(middle * kRad), fanLengthForFocal(focal));
  return {wrapAngle360(values.bearingDeg + middle), focal};
}

// Measures from the pin's present place, so the drag carries on if the pin moves on screen. A
// pointer exactly on the pin has no angle and gives no new values.
std::optional<FanDragValues> CameraFanDrag::update(std::optional<PlanePoint> pin, PlanePoint pointer,
                                                   const FanCameraValues& values) {
  if (!pin || !dragStart_ || handleDragging_) return std::nullopt;
  const PlanePoint v{pointer.x - pin->x, pointer.y - pin->y};
  if (v.x == 0 && v.y == 0) return std::nullopt;
  const double p = wrapAngle360(screenAngleOf(v) / kRad);
  switch (mode_) {
    case FanDragMode::direction: {
      // The offset from the press is added at each step: at -10, a pointer at 95 gives 85, and
      // with a map bearing of 300 a direction of 25.
      const double g = wrapAngle360(p + offsetDeg_);
      handleOffset_ = scaled(screenDirectionVector(g * kRad), startLength_);
      return FanDragValues{wrapAngle360(values.bearingDeg + g), values.focalMm};
    }
    // One edge follows the pointer; the other is worked out from the start values, so it stays put
    // while the field changes.
    case FanDragMode::edge1:
      return applyEdges(wrapAngle360(p + offsetDeg_), wrapAngle360((startScreenDirection_ + startHalfAngle_) / kRad),
                        values);
    case FanDragMode::edge2:
      return applyEdges(wrapAngle360((startScreenDirection_ - startHalfAngle_) / kRad), wrapAngle360(p + offsetDeg_),
                        values);
    case FanDragMode::undecided:
      break;
  }
  return std::nullopt;
}

// Moving an edge also moves the middle, so edge drags store both values. Clearing dragStart_ makes
// a further end or cancel answer nothing.
std::optional<FanDragFinish> CameraFanDrag::finish(bool restore) {
  FanDragFinish result;
  if (restore || mode_ == FanDragMode::undecided) {
    result.restore = FanDragValues{startDirectionDeg_, startFocalMm_};
  } else if (mode_ == FanDragMode::direction) {
    result.storeDirection = true;
  } else {
    result.storeDirection = true;
    result.storeFocal = true;
  }
  handleOffset_.reset();
  dragStart_.reset();
  mode_ = FanDragMode::undecided;
  return result;
}

std::optional<FanDragFinish> CameraFanDrag::end() {
  if (!dragStart_ || handleDragging_) return std::nullopt;
  return finish(false);
}

std::optional<FanDragFinish> CameraFanDrag::cancel() {
  if (!dragStart_ || handleDragging_) return std::nullopt;
  return finish(true);
}

// Handle 0 is the middle, 1 and 2 are the edges; any other number is ignored.
void CameraFanDrag::startHandle(int handle, std::optional<PlanePoint> pin, PlanePoint pointer,
                                const FanCameraValues& values) {
  if (!pin || handle < 0 || handle > 2) return;
  draggedHandle_ = handle;
  handleDragging_ = true;
  record(*pin, pointer, values);
  // The unclamped half angle: the edge handles sit on the lens's real edges.
  const double across = values.portrait ? values.sensor.heightMm : values.sensor.widthMm;
  // For a sensor of 36 by 24 mm at 50 mm this is atan(36 / 100), about 19.8 degrees, and in
  // portrait atan(24 / 100), about 13.5.
  const double half = std::atan(across / (2 * values.focalMm));
  const double s = startScreenDirection_;
  // The edge opposite the dragged handle becomes the hinge for the whole drag.
  movingEdgeAngle_ = handle == 1 ? s - half : s + half;
  fixedEdgeAngle_ = handle == 1 ? s + half : s - half;
  handleOffset_ = scaled(screenDirectionVector(s), startLength_);
}

std::optional<FanDragValues> CameraFanDrag::updateHandle(std::optional<PlanePoint> pin, PlanePoint pointer,
                                                         const FanCameraValues& values) {
  if (!handleDragging_ || !pin || !dragStart_) return std::nullopt;
  const PlanePoint v{pointer.x - pin->x, pointer.y - pin->y};
  if (v.x == 0 && v.y == 0) return std::nullopt;
  // The turn since the press. Going from 179 to -179 degrees, the raw difference of -358 becomes a
  // turn of 2.
  const double g = intoHalfTurn(screenAngleOf(v) - screenAngleOf(*dragStart_));
  // The turn is added to the start direction, so the map's bearing plays no part here.
  if (draggedHandle_ == 0) {
    handleOffset_ = scaled(screenDirectionVector(startScreenDirection_ + g), startLength_);
    return FanDragValues{wrapAngle360(startDirectionDeg_ + g / kRad), values.focalMm};
  }
  // The signed width from the fixed edge to the moving one. With the fixed edge at 30 degrees and
  // the other starting at -10, a turn of -20 gives -60: a half angle of 30, a middle at 0 and a
  // field of 60.
  const double l = intoHalfTurn(movingEdgeAngle_ + g - fixedEdgeAngle_);
  // The sign says on which side of the fixed edge the fan lies.
  const double magnitude = std::clamp(std::abs(l) / 2, 0.15 * kRad, 85 * kRad);
  const double half = l < 0 ? -magnitude : magnitude;
  // The lower limit on the half angle keeps the field from closing to 0, which no finite focal
  // length gives.
  const double focal = std::clamp(focalForFieldOfView(2 * magnitude / kRad, values.portrait, values.sensor),
                                  kFanMinFocalMm, kFanMaxFocalMm);
  const double direction = fixedEdgeAngle_ + half;
  handleOffset_ = scaled(screenDirectionVector(direction), fanLengthForFocal(focal));
  return FanDragValues{wrapAngle360(values.bearingDeg + direction / kRad), focal};
}

// The middle handle only turns the camera, so the focal length is stored for the edge handles
// alone.
std::optional<FanDragFinish> CameraFanDrag::endHandle() {
  if (!handleDragging_) return std::nullopt;
  FanDragFinish result;
  result.storeDirection = true;
  result.storeFocal = draggedHandle_ != 0;
  handleOffset_.reset();
  dragStart_.reset();
  handleDragging_ = false;
  draggedHandle_ = -1;
  return result;
}

// Gives back both start values whichever handle was dragged, and asks for nothing to be stored.
std::optional<FanDragFinish> CameraFanDrag::cancelHandle() {
  if (!handleDragging_) return std::nullopt;
  FanDragFinish result;
  result.restore = FanDragValues{startDirectionDeg_, startFocalMm_};
  handleOffset_.reset();
  dragStart_.reset();
  handleDragging_ = false;
  draggedHandle_ = -1;
  return result;
}

}  // namespace orvane::map
