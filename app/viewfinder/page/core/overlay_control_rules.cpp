/*
 * Computes the text, positions and values behind the scene pin's height handle and the focus chip.
 * The handle's placement and its drag both reduce the quarter turns to 0..3, so the handle stands
 * and moves in step with the turned view. The functions keep no state: a drag is worked out from
 * its start height and total offset, and a focus choice from the target and a hyperfocal distance
 * passed in.
 */
#include "viewfinder/page/core/overlay_control_rules.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "viewfinder/page/core/focus_slider_rules.h"
#include "viewfinder/page/core/infinity_blur.h"

namespace orvane::viewfinder {

namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kSceneHeightLimitM = 10000;
constexpr double kMinHandleDistanceM = 1;
// How far below the anchor the chip's vertical alignment is measured.
constexpr double kChipAnchorDrop = 68;
constexpr double kChipMinWidth = 80;

// The turned direction of a quarter turn as a unit step on screen: right,
// down, left, up for 0..3.
common::PlanePoint quarterStep(int quarterTurns) {
  // The remainder of a negative int is negative in C++, so 4 is added and the remainder taken
  // again: -1 becomes 3.
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
      return {0, 1};
    case 2:
      return {-1, 0};
    case 3:
      return {0, -1};
    default:
      return {1, 0};
  }
}

double alignment(double at, double start, double extent) {
  // Written as a negated comparison so that a NaN extent, like a zero or negative one, gives the
  // centre.
  if (!(extent > 0)) return 0;
  return std::clamp(2 * (at - start) / extent - 1, -1.0, 1.0);
}

}  // namespace

std::string sceneHeightText(std::optional<double> heightM, bool usUnits) {
  const double metres = heightM.value_or(0);
  // The decimals follow the height in metres even when feet are written: 99 m gives "324.8 ft" and
  // 100 m gives "328 ft".
  const int decimals = metres < 100 ? 1 : 0;
  std::string text = base::fixedTextTiesAway(usUnits ? metres * kFeetPerMetre : metres, decimals);
  // Without the test for a point, a whole number such as "150" would lose its final zero.
  if (text.find('.') != std::string::npos && text.back() == '0') {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text + (usUnits ? " ft" : " m");
}

common::PlanePoint sceneHandleCentre(common::PlanePoint anchor, ViewportSize viewport, int quarterTurns) {
  const common::PlanePoint step = quarterStep(quarterTurns);
  const double x = anchor.x + step.x * kSceneHandleOffset;
  const double y = anchor.y + step.y * kSceneHandleOffset;
  // A viewport narrower than its margins keeps the handle at the near edge.
  return {std::max(kSceneHandleSideMargin, std::min(x, viewport.width - kSceneHandleSideMargin)),
          std::max(kSceneHandleTopMargin, std::min(y, viewport.height - kSceneHandleBottomMargin))};
}

std::optional<double> draggedSceneHeight(const SceneHeightDrag& drag) {
  const double d = drag.horizontalDistanceM;
  if (!std::isfinite(d) || d < kMinHandleDistanceM || !(drag.viewportHeight > 0)) return std::nullopt;
  // Screen y grows downwards, so an upward drag has a negative dy and must raise the pin.
  double towardsTop = -drag.dy;
  switch (((drag.quarterTurns % 4) + 4) % 4) {
    case 1:
      towardsTop = drag.dx;
      break;
    case 2:
      towardsTop = drag.dy;
      break;
    case 3:
      towardsTop = -drag.dx;
      break;
    default:
      break;
  }
  // One pixel spans fov / h radians, which at distance d covers about d·fov / h metres. At 100 m,
  // 0.5 rad and 1000 px, a drag of 20 px adds 1 m.
  const double height = drag.startHeightM + towardsTop * d * drag.fieldOfView / drag.viewportHeight;
  return std::clamp(height, -kSceneHeightLimitM, kSceneHeightLimitM);
}

FocusChipPlacement focusChipPlacement(common::PlanePoint anchor, const common::PlaneRect& bounds) {
  return {.alignX = alignment(anchor.x, bounds.x, bounds.width),
          .alignY = alignment(kChipAnchorDrop + anchor.y, bounds.y, bounds.height),
          .maxWidth = std::max(bounds.width, kChipMinWidth)};
}

FocusMarkLook focusMarkLook(double value) {
  // The opacity is full from v = 2/3 on. When the arrival curve overshoots 1, the size dips below
  // 28 px while the opacity stays capped.
  return {.size = 40 - 12 * value, .opacity = std::clamp(1.5 * value, 0.0, 1.0)};
}

double clampedHyperfocalDistance(double focalMm, double fNumber, double cocMm) {
  const double metres = hyperfocalDistanceMetres(focalMm, fNumber, cocMm);
  // NaN is replaced before the clamp, since it compares false with both limits.
  return std::isnan(metres) ? kMaxFocusDistance : clampFocusDistance(metres);
}

FocusChoiceResult focusChoiceResult(FocusChoice choice, const FocusTarget& target, double hyperfocalM) {
  switch (choice) {
    case FocusChoice::hyperfocal:
      return {.mode = DofFocusMode::hyperfocal, .distance = hyperfocalM};
    case FocusChoice::custom:
      return {.mode = DofFocusMode::custom,
              .distance = target.isInfinity ? hyperfocalM : clampFocusDistance(target.distance)};
    case FocusChoice::infinity:
      return {.mode = DofFocusMode::infinity, .distance = kInfinityFocusDistance, .isInfinity = true};
  }
  return {};
}

}  // namespace orvane::viewfinder
