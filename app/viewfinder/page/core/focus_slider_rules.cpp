/*
 * Turns taps and vertical drags into focus distances kept within fixed limits. A drag runs
 * dragStart, dragUpdate, dragEnd: each update scales the distance stored at the start by the
 * movement summed since then, so moving back to the start restores the starting distance.
 */
#include "viewfinder/page/core/focus_slider_rules.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

namespace {

double usableBase(double currentMetres) {
  return std::isfinite(currentMetres) && currentMetres > 0 ? currentMetres : kFocusSliderStartDistance;
}

}  // namespace

double clampFocusDistance(double metres) { return std::clamp(metres, kMinFocusDistance, kMaxFocusDistance); }

std::optional<double> FocusSliderGestures::tap(double currentMetres, double y, double height) const {
  if (!(height > 0)) return std::nullopt;
  const double base = usableBase(currentMetres);
  return clampFocusDistance(y < height / 2 ? base * kFocusTapFarther : base * kFocusTapNearer);
}

void FocusSliderGestures::dragStart(double currentMetres) {
  base_ = usableBase(currentMetres);
  offset_ = 0;
  dragging_ = true;
}

double FocusSliderGestures::dragUpdate(double dy) {
  offset_ -= dy;
  // 150 px up multiplies the base by e^3.9, about 49.4, so 10 m becomes about 494 m.
  return clampFocusDistance(base_ * std::exp(offset_ / kFocusDragPixels * kFocusDragExponent));
}

bool FocusSliderGestures::dragEnd() {
  if (!dragging_) return false;
  dragging_ = false;
  offset_ = 0;
  return true;
}

}  // namespace orvane::viewfinder
