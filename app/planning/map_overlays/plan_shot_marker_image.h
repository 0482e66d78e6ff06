#pragma once

#include <cstddef>
#include <string>

#include "planning/map_overlays/core/plan_shot_pins.h"

namespace orvane::planning {

// The size of a shot's card in logical pixels.
struct PlanShotLabelSize {
  double width = 0;
  double height = 0;
};

// The card of the date over the time: the date in the app font at 9.5 px,
// weight 700, letter spacing 0.1, line height 1.15; the time at 13 px, weight
// 800, line height 1.1; both scaled by `textScale`. Band B = date height + 3,
// row M = time height + 4, content width W = max(40, wider text + 12);
// the card is (W + 18) x (B + M + 26.6), its shadow margin and pointer included.
PlanShotLabelSize measurePlanShotLabel(const std::string& dateText, double textScale, const std::string& timeText);

// A card picture: PNG bytes at the pixel ratio, its logical size and the
// anchor of the pointer's tip (fractions of the width and the height).
struct PlanShotMarkerImage {
  std::string png;
  double width = 0;
  double height = 0;
  double anchorX = 0.5;
  double anchorY = 1;
};

// What a card shows.
struct PlanShotCard {
  std::size_t count = 1;
  std::string dateText;
  std::string timeText;
  int priority = 0;
  bool selected = false;
  PlanShotTimeState timeState = PlanShotTimeState::upcoming;
  double textScale = 1;
  double pixelRatio = 1;
};

// Draws the card: a white rounded bubble (a filled one of the card colour
// when selected) with a pointer and a soft shadow, the date on a coloured
// band, the time below, a dot at the pointer's tip and, for more than one
// shot, a count badge ("99+" from 100 on). Pictures are kept for the process
// by their texts, band colour, selection, count, pixel ratio and text scale.
PlanShotMarkerImage renderPlanShotMarkerImage(const PlanShotCard& card, const PlanPinPalette& palette);

// How many pictures the process keeps (tests).
std::size_t planShotMarkerImageCacheSize();

}  // namespace orvane::planning
