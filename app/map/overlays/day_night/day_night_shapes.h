#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "map/overlays/core/map_shapes.h"
#include "map/overlays/day_night/core/map_view_box.h"

namespace orvane::map {

// Views narrower than this (degrees of longitude) are shaded on the calling
// loop; wider views and the whole world in a short-lived background worker.
inline constexpr double kInlineDayNightWidth = 10.0;

// The day-night polygons of the instant for the view (computeDayNightShapes).
// A failure of the computation completes the task with that error.
QCoro::Task<std::vector<MapPolygon>> buildDayNightShapes(base::DateTime instant, std::optional<MapViewBox> padded,
                                                         std::optional<MapViewBox> tight);

}  // namespace orvane::map
