#pragma once

#include <QImage>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "geodata/imagery/core/satellite_imagery_source.h"
#include "geodata/imagery/core/terrain_imagery.h"
#include "user_data/model_builder/ui/footprint_imagery_painter.h"

namespace orvane::user_data {

// googleChina when the app serves Google imagery from its China host, else
// googleOfficial.
geodata::ViewfinderSatelliteSource defaultViewfinderSatelliteSource();

// True once the load that asked no longer wants the answer.
using ImageryLoadCancelled = std::function<bool()>;

// Tile (x, y, z) of the source as a 256 x 256 image: from the source's
// offline tile cache or downloaded into it; none when it cannot be had, is
// no image, is one of AMap's grey placeholders, or the load was cancelled.
QCoro::Task<std::optional<QImage>> fetchImageryTile(int x, int y, int z, geodata::TerrainImagery imagery,
                                                    ImageryLoadCancelled cancelled);

// The tile cut out of the nearest coarser tile (levels z - 1 down to 15)
// that comes, enlarged to 256 x 256; none when none comes.
QCoro::Task<std::optional<QImage>> ancestorTileFallback(int x, int y, int z, geodata::TerrainImagery imagery,
                                                        ImageryLoadCancelled cancelled);

// The 768 x 768 mosaic of the 3 x 3 tiles whose middle tile holds the point,
// at `level` within the source's maximum zoom. Tiles outside the world are
// left out, a missing tile is cut from a coarser one; none without the
// middle tile or when cancelled.
QCoro::Task<std::optional<FootprintMosaic>> buildImageryMosaic(ImageryLoadCancelled cancelled,
                                                               geodata::TerrainImagery imagery, int level,
                                                               double latitude, double longitude);

}  // namespace orvane::user_data
