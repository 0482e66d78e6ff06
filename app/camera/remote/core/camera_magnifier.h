#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_magnifier_readings.h"

namespace orvane::camera {

// A point as fractions 0..1 of an area's width and height.
struct NormalisedPoint {
  double x = 0.5;
  double y = 0.5;
  bool operator==(const NormalisedPoint&) const = default;
};

// The camera magnifier as the live view shows it; rebuilt on every build of
// the view, never stored. `onLevel` and `onPosition` are absent when the body
// does not let them be set.
struct CameraMagnifierState {
  std::int64_t level = 10;
  std::vector<std::int64_t> levels;
  std::optional<NormalisedPoint> position;
  std::function<void(std::int64_t)> onLevel;
  std::function<void(NormalisedPoint)> onPosition;
};

// "at 50, levels [10, 20, 50]"; an unknown level reads "null".
std::string magnifierText(const CameraMagnifierReadings& readings);

// The magnifier state, or none when the level is unknown or no levels are
// offered. The position is the body's point over its area size (none when
// either is missing). `onLevel` is kept only when the magnifier can be set,
// `onPosition` only when in addition the area size is known.
std::optional<CameraMagnifierState> cameraMagnifierState(const CameraMagnifierReadings& readings,
                                                         std::function<void(std::int64_t)> onLevel,
                                                         std::function<void(NormalisedPoint)> onPosition);

// The magnifier command for a point of the frame: the point clamped to
// 0..1, times the body's area size, rounded; at the current level, or the
// last offered one when the body reports none. None without an area size or
// any level.
struct MagnifierTarget {
  std::int64_t level = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;
  bool operator==(const MagnifierTarget&) const = default;
};
std::optional<MagnifierTarget> magnifierTarget(const CameraMagnifierReadings& readings, NormalisedPoint point);

// Turns a pinch into at most one step along the camera's levels per gesture:
// a scale above 1.25 goes one entry up, below 0.8 one entry down; the call
// with `finished` set re-arms it.
class MagnifierPinchStepper {
 public:
  // The level to ask for, or none.
  std::optional<std::int64_t> step(const CameraMagnifierState& state, double scale, bool finished);

 private:
  bool stepped_ = false;
};

// The magnified area's new centre after a one-finger drag of (dx, dy) px over
// a layer of `width` × `height` px: anchor − movement ÷ size × 10 ÷ level,
// each clamped to 0..1. None at level 10 or below or for an empty layer.
std::optional<NormalisedPoint> draggedMagnifierAnchor(NormalisedPoint anchor, double dx, double dy, double width,
                                                      double height, std::int64_t level);

// The share of the frame a magnifier level shows: the whole below level 11,
// else 10 ÷ level.
double magnifierVisibleFraction(std::int64_t level);

// Width ÷ height of the newest frame: 1.5 before the first, 1 for a height of 0.
double liveViewAspectRatio(std::optional<std::array<int, 2>> frameSize);

// The zoom navigator's thumbnail (96 px wide) and the rectangle of the
// visible region in it, in thumbnail pixels.
struct NavigatorGeometry {
  double width = 0;
  double height = 0;
  double regionX = 0;
  double regionY = 0;
  double regionWidth = 0;
  double regionHeight = 0;
};
// None when the whole frame is visible (a fraction of 0.99 or more). A missing
// centre is the middle.
std::optional<NavigatorGeometry> navigatorGeometry(double aspectRatio, double visibleFraction,
                                                   std::optional<NormalisedPoint> centre);

// The live view's own zoom (×1 to ×12 with pan) for a body without a
// magnifier. The centre is the middle of the visible region.
class InAppZoom {
 public:
  static constexpr double kMaxScale = 12.0;

  double scale() const { return scale_; }
  NormalisedPoint centre() const { return centre_; }
  double visibleFraction() const { return 1.0 / scale_; }

  void beginPinch() { pinchStartScale_ = scale_; }
  // `gestureScale` is relative to the pinch's start.
  void pinch(double gestureScale);
  // Moves the view by (dx, dy) px of a `width` × `height` px area.
  void pan(double dx, double dy, double width, double height);
  // Centres the visible region on `point` (clamped so it stays in the frame).
  void moveTo(NormalisedPoint point);
  void reset();

 private:
  void clampCentre();

  double scale_ = 1.0;
  double pinchStartScale_ = 1.0;
  NormalisedPoint centre_{};
};

}  // namespace orvane::camera
