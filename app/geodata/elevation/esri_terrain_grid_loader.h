#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/net/source_result.h"
#include "geodata/elevation/core/esri_terrain_layout.h"

namespace orvane::geodata {

// At most this many tile requests are in flight for one grid.
inline constexpr int kEsriTerrainParallelTiles = 4;

// The bytes of the Esri Terrain3D tile (x, y) at `zoom`, or why there are
// none (any status but 200, a failed request) as the error of the source
// "Esri terrain tile <zoom>/<y>/<x>". Never throws.
QCoro::Task<common::SourceResult<std::string>> fetchEsriTerrainTile(int x, int y, int zoom);

// The tiles covering the box (degrees) at `zoom` (clamped to 0..16), at most
// 12 x 12, fetched four at a time and stitched into one grid whose mask marks
// the samples a tile supplied; none when no tile gave a sample. The progress
// callback gets each finished tile (used, skipped or failed) with the total.
QCoro::Task<std::optional<EsriTerrainGrid>> loadEsriTerrainGrid(int zoom, double north, double east, double south,
                                                                double west,
                                                                std::function<void(int done, int total)> progress = {});

}  // namespace orvane::geodata
