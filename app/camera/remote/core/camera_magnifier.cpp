/*
 * Holds the arithmetic behind two ways of enlarging the live view: the camera's own magnifier and
 * a zoom done in the app. For the first, the body's readings become a view state, and gestures
 * become a level or a point to send back. The navigator box is computed from a visible fraction
 * and a centre, which either way can supply. Only the pinch stepper and the in-app zoom keep state
 * between calls; the rest are pure functions.
 */
#include "camera/remote/core/camera_magnifier.h"

#include <algorithm>
#include <cmath>

namespace orvane::camera {

std::string magnifierText(const CameraMagnifierReadings& readings) {
  std::string text = "at " + (readings.level ? std::to_string(*readings.level) : std::string("null")) + ", levels [";
  for (std::size_t i = 0; i < readings.levels.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(readings.levels[i]);
  }
  return text + "]";
}

std::optional<CameraMagnifierState> cameraMagnifierState(const CameraMagnifierReadings& readings,
                                                         std::function<void(std::int64_t)> onLevel,
                                                         std::function<void(NormalisedPoint)> onPosition) {
  if (!readings.level || readings.levels.empty()) return std::nullopt;
  CameraMagnifierState state;
  state.level = *readings.level;
  state.levels = readings.levels;
  const auto& size = readings.areaSize;
  // A zero side would divide by zero, so the position is left out while the levels are still
  // given.
  if (size && readings.position && (*size)[0] != 0 && (*size)[1] != 0) {
    state.position = NormalisedPoint{static_cast<double>((*readings.position)[0]) / static_cast<double>((*size)[0]),
                                     static_cast<double>((*readings.position)[1]) / static_cast<double>((*size)[1])};
  }
  if (readings.settable) {
    state.onLevel = std::move(onLevel);
    // Without the area size a point cannot be scaled to the body's coordinates, and
    // magnifierTarget would return none.
    if (size) state.onPosition = std::move(onPosition);
  }
  return state;
}

std::optional<MagnifierTarget> magnifierTarget(const CameraMagnifierReadings& readings, NormalisedPoint point) {
  if (!readings.areaSize) return std::nullopt;
  std::optional<std::int64_t> level = readings.level;
  if (!level && !readings.levels.empty()) level = readings.levels.back();
  if (!level) return std::nullopt;
  // Clamping comes before scaling, so a touch outside the frame lands on its edge: for a side of
  // 6000, 0.25 gives 1500 and 1.2 gives 6000.
  const auto scaled = [](double fraction, std::int64_t side) {
    return static_cast<std::int64_t>(std::llround(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(side)));
  };
  return MagnifierTarget{*level, scaled(point.x, (*readings.areaSize)[0]), scaled(point.y, (*readings.areaSize)[1])};
}

std::optional<std::int64_t> MagnifierPinchStepper::step(const CameraMagnifierState& state, double scale,
                                                        bool finished) {
  if (finished) {
    stepped_ = false;
    return std::nullopt;
  }
  // The bounds themselves do not step. After one step the gesture is ignored until a call with
  // finished set, however far the pinch goes on.
  if (stepped_ || state.levels.empty() || (scale <= 1.25 && scale >= 0.8)) return std::nullopt;
  const bool up = scale > 1.25;
  const auto& levels = state.levels;
  const auto at = std::find(levels.begin(), levels.end(), state.level);
  std::optional<std::int64_t> next;
  if (at != levels.end()) {
    const auto index = at - levels.begin();
    if (up && index + 1 < static_cast<std::ptrdiff_t>(levels.size())) next = levels[index + 1];
    if (!up && index > 0) next = levels[index - 1];
  } else {
    // A level the body does not list: the nearest listed one in the pinch's direction.
    for (const std::int64_t level : levels) {
      // The whole list is searched, so its order does not matter here: at level 30 with 10, 20 and
      // 50 listed, up gives 50 and down gives 20.
      if (up && level > state.level && (!next || level < *next)) next = level;
      if (!up && level < state.level && (!next || level > *next)) next = level;
    }
  }
  // With no level left in that direction the gesture is not used up, so reversing the same pinch
  // can still step.
  if (!next) return std::nullopt;
  stepped_ = true;
  return next;
}

std::optional<NormalisedPoint> draggedMagnifierAnchor(NormalisedPoint anchor, double dx, double dy, double width,
                                                      double height, std::int64_t level) {
  if (level <= 10 || width <= 0 || height <= 0) return std::nullopt;
  // The drag shrinks with the visible share: at level 50, 50 px over a 500 px layer moves the
  // centre by 0.1 × 0.2 = 0.02.
  const double factor = 10.0 / static_cast<double>(level);
  return NormalisedPoint{std::clamp(anchor.x - dx / width * factor, 0.0, 1.0),
                         std::clamp(anchor.y - dy / height * factor, 0.0, 1.0)};
}

double magnifierVisibleFraction(std::int64_t level) { return level < 11 ? 1.0 : 10.0 / static_cast<double>(level); }

double liveViewAspectRatio(std::optional<std::array<int, 2>> frameSize) {
  if (!frameSize) return 1.5;
  if ((*frameSize)[1] == 0) return 1.0;
  return static_cast<double>((*frameSize)[0]) / static_cast<double>((*frameSize)[1]);
}

std::optional<NavigatorGeometry> navigatorGeometry(double aspectRatio, double visibleFraction,
                                                   std::optional<NormalisedPoint> centre) {
  if (visibleFraction >= 0.99) return std::nullopt;
  NavigatorGeometry box;
  box.width = 96;
  box.height = aspectRatio > 0 ? 96 / aspectRatio : 96;
  box.regionWidth = std::clamp(visibleFraction * box.width, 6.0, box.width);
  // The upper bound is raised to 6 because std::clamp needs low <= high, and a very wide aspect
  // ratio makes the box lower than 6 px. At ratio 1.5 and fraction 0.2 the box is 96 × 64 and the
  // region 19.2 × 12.8.
  box.regionHeight = std::clamp(visibleFraction * box.height, 6.0, std::max(6.0, box.height));
  const NormalisedPoint middle = centre.value_or(NormalisedPoint{});
  box.regionX = std::clamp(middle.x * box.width - box.regionWidth / 2, 0.0, box.width - box.regionWidth);
  box.regionY =
      std::clamp(middle.y * box.height - box.regionHeight / 2, 0.0, std::max(0.0, box.height - box.regionHeight));
  return box;
}

// Multiplies the scale saved by beginPinch, not the current one, so repeated updates do not
// compound: from ×2, a gesture scale of 1.5 gives ×3. The centre is clamped again because zooming
// out narrows its range.
void InAppZoom::pinch(double gestureScale) {
  scale_ = std::clamp(pinchStartScale_ * gestureScale, 1.0, kMaxScale);
  clampCentre();
}

// Dividing by the scale keeps the picture under the finger: at ×4, a drag over a quarter of the
// width moves the centre by 0.0625.
void InAppZoom::pan(double dx, double dy, double width, double height) {
  if (width <= 0 || height <= 0) return;
  // A finger moving right drags the picture right, so the view's centre moves left.
  centre_.x -= dx / width / scale_;
  centre_.y -= dy / height / scale_;
  clampCentre();
}

void InAppZoom::moveTo(NormalisedPoint point) {
  centre_ = point;
  clampCentre();
}

// The saved pinch scale is left alone, so beginPinch must run before the next pinch.
void InAppZoom::reset() {
  scale_ = 1.0;
  centre_ = {};
}

// Keeps the visible region inside the frame: at ×4 the centre stays within 0.125 to 0.875, and at
// ×1 it can only be 0.5. A scale below 1 would put the lower bound above the upper one.
void InAppZoom::clampCentre() {
  const double half = 0.5 / scale_;
  centre_.x = std::clamp(centre_.x, half, 1.0 - half);
  centre_.y = std::clamp(centre_.y, half, 1.0 - half);
}

}  // namespace orvane::camera
