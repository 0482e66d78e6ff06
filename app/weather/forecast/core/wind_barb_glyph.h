#pragma once

#include <array>
#include <utility>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::weather {

// The strokes of a wind barb before it is turned to its direction: the
// staff from the foot (0, 0) up to (0, −20), pennants of 50 kt, barbs of
// 10 kt and a half barb of 5 kt from the far end towards the foot; a calm
// wind is a circle of radius 2.5 instead.
struct WindBarbGlyph {
  bool calm = false;
  std::vector<std::array<common::PlanePoint, 3>> pennants;
  std::vector<std::pair<common::PlanePoint, common::PlanePoint>> barbs;  // half barb last
};

// The glyph of a speed in km/h, rounded to the nearest 5 kt (halves away from zero).
WindBarbGlyph windBarbGlyph(double speedKmh);

}  // namespace orvane::weather
