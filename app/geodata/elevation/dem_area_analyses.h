#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "geodata/elevation/core/terrain_analyses.h"
#include "geodata/elevation/dem_grid.h"
#include "geodata/elevation/elevation_grids.h"

namespace orvane::geodata {

// The colours of `samples` points (2..512) along the sight line from A
// (heightA metres above sea level) to B (heightB): opaque green at the ends;
// inside red where the line touches or passes under the terrain, orange when
// barely clear, green from 50 m of clearance on. None when A and B coincide,
// the geometry fails, or the sampler lacks a height inside.
std::optional<std::vector<QColor>> lineOfSightColours(const common::GeoPoint& a, int samples, const DemGrid& sampler,
                                                      const common::GeoPoint& b, double heightA, double heightB);

// How many whole-degree SRTM90 tiles of the box are not stored locally,
// asked cell by cell, one after another.
QCoro::Task<int> countMissingHgtTiles(DemTileBounds bounds);

// The height of a point above its surroundings within 15 km, from the SRTM90
// cells of that box (downloaded where missing).
QCoro::Task<SurroundingsHeight> loadSurroundingsHeight(GridProgress progress, common::GeoPoint point);

}  // namespace orvane::geodata
