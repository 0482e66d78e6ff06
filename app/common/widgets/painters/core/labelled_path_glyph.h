#pragma once

#include <optional>
#include <vector>

#include "common/geo/plane_point.h"

namespace orvane::common::inline widgets {

// Where the glyph of a group of screen polylines goes on a canvas of
// width × height: 11 px beyond the end of its longest run inside the canvas
// (the polyline whose first and last inside points lie farthest apart; the
// first wins a tie), else 11 px before its start, each only when it lies 9 px
// or more inside the edges; otherwise the end candidate clamped 9 px inside.
// None when no polyline has two points inside the canvas.
std::optional<PlanePoint> labelledPathGlyphPosition(const std::vector<std::vector<PlanePoint>>& polylines,
                                                     double width, double height);

}  // namespace orvane::common::widgets
