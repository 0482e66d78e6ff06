#pragma once

#include <string>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// One mark of the compass heading tape: a tick or a cardinal letter.
struct HeadingTapeMark {
  int azimuth = 0;      // degrees, a multiple of 15
  double x = 0;         // px from the left
  double strength = 1;  // fade toward the edges, 0.22..1
  std::string letter;   // "N", "E", "S" or "W" at the cardinal azimuths, else empty (a tick)
};

// The marks of a heading tape `width` px wide centred on `heading` (degrees),
// 4 px per degree; marks more than 20 px outside the tape are left out.
std::vector<HeadingTapeMark> headingTapeMarks(double heading, double width);

// The eight corner arms of the 3:2 frame-corners glyph on a w × h canvas,
// each (from, to): per corner the horizontal arm, then the vertical one,
// top-left, top-right, bottom-left, bottom-right.
std::vector<std::pair<common::PlanePoint, common::PlanePoint>> frameCornerArms(double width, double height);

}  // namespace orvane::map
