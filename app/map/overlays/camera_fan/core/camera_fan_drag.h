#pragma once

#include <optional>

#include "map/overlays/camera_fan/core/camera_fan_geometry.h"

namespace orvane::map {

// The camera values a fan drag reads: direction (azimuth, degrees), focal
// length (mm), orientation, sensor and the map bearing (degrees).
struct FanCameraValues {
  double directionDeg = 0;
  double focalMm = 35;
  bool portrait = false;
  FanSensor sensor{};
  double bearingDeg = 0;
};

// Values to publish while a drag moves (not stored until it ends).
struct FanDragValues {
  double directionDeg = 0;
  double focalMm = 35;
  friend bool operator==(const FanDragValues&, const FanDragValues&) = default;
};

// What ending a drag does: store the published direction (and focal
// length), or publish the values from before the drag again.
struct FanDragFinish {
  bool storeDirection = false;
  bool storeFocal = false;
  std::optional<FanDragValues> restore{};
};

// One fan or handle drag on the camera fan: turning the fan changes the
// camera direction, moving an edge changes the focal length. Positions are
// overlay-local screen points; the caller publishes what each step returns.
class CameraFanDrag {
 public:
  // The fan drag (the painted fan). Ignored without a pin position.
  void start(std::optional<PlanePoint> pin, PlanePoint pointer, const FanCameraValues& values);
  // None when the drag is not running, the pin is unknown, the pointer sits
  // on the pin or the mode is undecided.
  std::optional<FanDragValues> update(std::optional<PlanePoint> pin, PlanePoint pointer,
                                      const FanCameraValues& values);
  std::optional<FanDragFinish> end();
  std::optional<FanDragFinish> cancel();

  // The handle drag (web map): 0 the direction handle, 1 and 2 the edges.
  void startHandle(int handle, std::optional<PlanePoint> pin, PlanePoint pointer, const FanCameraValues& values);
  std::optional<FanDragValues> updateHandle(std::optional<PlanePoint> pin, PlanePoint pointer,
                                            const FanCameraValues& values);
  std::optional<FanDragFinish> endHandle();
  std::optional<FanDragFinish> cancelHandle();

  bool active() const { return dragStart_.has_value(); }
  bool handleDragging() const { return handleDragging_; }
  int draggedHandle() const { return draggedHandle_; }
  FanDragMode mode() const { return mode_; }
  // The vector from the pin to the fan tip while a drag runs.
  const std::optional<PlanePoint>& handleOffset() const { return handleOffset_; }
  // handleOffset, else the camera direction at the fan length of its focal length.
  PlanePoint defaultHandleOffset(const FanCameraValues& values) const;

 private:
  void record(PlanePoint pin, PlanePoint pointer, const FanCameraValues& values);
  FanDragValues applyEdges(double leftDeg, double rightDeg, const FanCameraValues& values);
  std::optional<FanDragFinish> finish(bool restore);

  std::optional<PlanePoint> handleOffset_{};
  std::optional<PlanePoint> dragStart_{};
  FanDragMode mode_ = FanDragMode::undecided;
  bool handleDragging_ = false;
  int draggedHandle_ = -1;
  double startLength_ = 0;
  double startScreenDirection_ = 0;
  double startDirectionDeg_ = 0;
  double startFocalMm_ = 35;
  double startHalfAngle_ = 0;
  double offsetDeg_ = 0;
  double fixedEdgeAngle_ = 0;
  double movingEdgeAngle_ = 0;
};

}  // namespace orvane::map
