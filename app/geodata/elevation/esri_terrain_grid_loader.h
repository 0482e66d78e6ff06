#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "geodata/elevation/core/esri_terrain_layout.h"

namespace orvane::geodata {

// At most this many tile requests are in flight for one grid.
inline constexpr int kEsriTerrainParallelTiles = 4;

// The address of tile (x, y) at `zoom`: the tile address setting with "{z}",
// "{y}" and "{x}" replaced (by default the service's
// ".../Terrain3D/ImageServer/tile/{z}/{y}/{x}").
std::string esriTerrainTileUrl(int x, int y, int zoom);

// The tile's bytes from the file cache (user_data/elevation/esri3d/<zoom>/<x>/<y>.lerc,
// a non-empty file trusted as it is), else, online, from the service (20 s,
// status 200 with a body), then written to the cache. None otherwise, the
// reason logged with the tile ("Esri terrain tile <zoom>/<y>/<x>"). Never throws.
QCoro::Task<std::optional<std::string>> readEsriTerrainTile(int x, int y, int zoom);

// readEsriTerrainTile with one read per tile at a time: a request for a tile
// that is being read waits for that read and gets its answer.
QCoro::Task<std::optional<std::string>> fetchEsriTerrainTile(int x, int y, int zoom);

// The tiles covering the box (degrees) at `zoom` (clamped to 0..16), at most
// 12 x 12, fetched four at a time and stitched into one grid whose mask marks
// the samples a tile supplied; none when no tile gave a sample. The progress
// callback gets each finished tile (used, skipped or failed) with the total.
QCoro::Task<std::optional<EsriTerrainSource>> loadEsriTerrainGrid(int zoom, double north, double east, double south,
                                                                double west,
                                                                std::function<void(int done, int total)> progress = {});

}  // namespace orvane::geodata
