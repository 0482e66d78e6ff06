#pragma once

#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// One drawn piece of a dashed line, in canvas pixels.
struct DashPiece {
  common::PlanePoint from;
  common::PlanePoint to;
  bool operator==(const DashPiece&) const = default;
};

// The dashes of the straight line from `from` to `to`: a dash of `dash` px
// from the start, then one after every further `gap` px, the last cut at
// the line's end. A line of length 0 (or a dash that is not positive) has none.
std::vector<DashPiece> lineDashes(common::PlanePoint from, common::PlanePoint to, double dash, double gap);

// The dashes along a polyline (open path) measured along its length, each
// dash cut where it passes a vertex so that it follows the path.
std::vector<DashPiece> polylineDashes(const std::vector<common::PlanePoint>& points, double dash, double gap);

}  // namespace orvane::map
