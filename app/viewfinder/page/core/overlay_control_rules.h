#pragma once

#include <optional>
#include <string>

#include "common/geo/plane_point.h"
#include "common/geo/plane_rect.h"
#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The small controls drawn over the viewfinder's view: the scene pin's
// height handle and the focus chip with its three distance choices.

// The scene pin's height as the handle writes it, in metres or (US units)
// feet: one decimal below 100 m, none from 100 m up; a decimal part of zeros
// is dropped ("12 m", "12.5 m", "150 m", "32.8 ft"). No height reads as 0.
std::string sceneHeightText(std::optional<double> heightM, bool usUnits);

// How far the handle's centre stands from the pin's top, turned with the
// view, and how close it may come to the viewport's edges.
inline constexpr double kSceneHandleOffset = 46;
inline constexpr double kSceneHandleSideMargin = 30;
inline constexpr double kSceneHandleTopMargin = 64;
inline constexpr double kSceneHandleBottomMargin = 30;

// The handle's centre: the anchor moved 46 px to the right (quarter turn 0),
// down (1), left (2) or up (3), then kept within the margins above.
common::PlanePoint sceneHandleCentre(common::PlanePoint anchor, ViewportSize viewport, int quarterTurns);

// What a drag of the handle reads.
struct SceneHeightDrag {
  double startHeightM = 0;         // the published height, else the pin's own
  double horizontalDistanceM = 0;  // from the scene origin to the pin
  double fieldOfView = 0;          // radians, across the viewport height
  double viewportHeight = 0;       // px
  int quarterTurns = 0;
  double dx = 0;  // the drag's offset, screen px
  double dy = 0;
};

// The scene pin height after a drag: the offset towards the turned top
// (-dy, dx, dy, -dx for quarter turns 0..3) times d·fov / h metres added,
// within -10000..10000 m. None when the pin is nearer than 1 m (or d is not
// finite) or the viewport has no height.
std::optional<double> draggedSceneHeight(const SceneHeightDrag& drag);

// Where the focus chip sits inside its bounds: alignments in -1..1 (-1 the
// left or top edge) from the anchor point, the vertical one taken 68 px
// lower, and its widest (the bounds' width, at least 80 px).
struct FocusChipPlacement {
  double alignX = 0;
  double alignY = 0;
  double maxWidth = 80;

  friend bool operator==(const FocusChipPlacement&, const FocusChipPlacement&) = default;
};
FocusChipPlacement focusChipPlacement(common::PlanePoint anchor, const common::PlaneRect& bounds);

// The focus mark's arrival lasts 190 ms along the overshooting curve
// cubic(0.175, 0.885, 0.32, 1.275), its value v going from 0 to 1.
inline constexpr int kFocusMarkArrivalMs = 190;

// The mark at value v: 40 - 12 v px across, opacity clamp(1.5 v, 0, 1).
struct FocusMarkLook {
  double size = 40;
  double opacity = 0;

  friend bool operator==(const FocusMarkLook&, const FocusMarkLook&) = default;
};
FocusMarkLook focusMarkLook(double value);

// The hyperfocal distance of the view's lens, (f² / (N c) + f) / 1000 m,
// within 0.05..1,000,000 m (the far end without a usable circle of confusion).
double clampedHyperfocalDistance(double focalMm, double fNumber, double cocMm);

// The three distance choices under the expanded chip.
enum class FocusChoice { hyperfocal, custom, infinity };

// What a choice makes of the focus: its mode, the target's new distance and
// whether it stands at infinity (its label is the choice's title).
struct FocusChoiceResult {
  DofFocusMode mode = DofFocusMode::custom;
  double distance = 0;
  bool isInfinity = false;

  friend bool operator==(const FocusChoiceResult&, const FocusChoiceResult&) = default;
};

// Hyperfocal: at the hyperfocal distance. Custom: the target's own distance
// within 0.05..1,000,000 m, or the hyperfocal distance when the target is at
// infinity. Infinity: 100000 m, at infinity.
FocusChoiceResult focusChoiceResult(FocusChoice choice, const FocusTarget& target, double hyperfocalM);

}  // namespace orvane::viewfinder
