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

// What colouring a line of sight needs from the elevation sources beyond
// loading the 90 m cells (the terrain loaders' elevationCells); the elevation
// sources install it at start-up.
struct SightLineElevationAccess {
  // Whether the whole-degree cell with that south-west corner (integer
  // degrees) can be read offline; false otherwise or on any error.
  std::function<QCoro::Task<bool>(int latitude, int longitude)> hasElevationTile{};
  // One colour per sample from camera to scene: green at both ends, inner
  // samples hued by the line's clearance above the terrain (red where it is
  // blocked); none when the geometry cannot be computed. Elevations in metres.
  std::function<std::optional<std::vector<QColor>>(const GeoPoint& camera, int samples, const ElevationGrid& cells,
                                                   const GeoPoint& scene, double eyeElevation, double topElevation)>
      sampleColours{};
};

// Installs the access (default-constructed: not available); returns the previous one.
SightLineElevationAccess setSightLineElevationAccess(SightLineElevationAccess access);

// The colours along the line of sight from camera to scene, from offline
// elevation cells only: none when the line is longer than 200 km or needs more
// than 12 cells, when a cell is not stored, when a ground elevation is missing,
// or when the elevation access is not available (logged). Ground elevations
// given in `readings` win over the cells'.
QCoro::Task<std::optional<std::vector<QColor>>> sightLineColours(GeoPoint camera, GeoPoint scene, PinReadings readings);

}  // namespace orvane::common::terrain
