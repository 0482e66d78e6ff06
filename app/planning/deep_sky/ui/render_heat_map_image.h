#pragma once

#include <QImage>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/heat_map_pixels.h"
#include "planning/deep_sky/core/year_visibility_cache.h"

namespace orvane::planning {

// The heat-map raster of a year's visibility, computed in a background
// worker: 3 × 4 pixels a night and slot, RGBA.
QCoro::Task<QImage> renderHeatMapImage(YearVisibilityPtr visibility, HeatMapColours colours);

}  // namespace orvane::planning
