#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/camera_scene_pins.h"
#include "common/terrain/core/elevation_grid.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline terrain {

// The colours along the line of sight from camera to scene, from offline
// elevation cells only: none when the line is longer than 200 km or needs more
// than 12 cells, when a cell is not stored, when a ground elevation is missing,
// or when the elevation access is not available (logged). Ground elevations
// given in `readings` win over the cells'.
QCoro::Task<std::optional<std::vector<QColor>>> sightLineColours(GeoPoint camera, GeoPoint scene, PinReadings readings);

}  // namespace orvane::common::terrain
