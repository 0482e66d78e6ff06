#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <functional>
#include <optional>

#include "geodata/imagery/core/terrain_imagery.h"

namespace orvane::geodata {

// One satellite image over a box, as the terrain drapes it. A point's pixel
// in `image` is ((tileX - originX) x 256, (tileY - originY) x 256) with the
// point's tile coordinates at `zoom` (TerrainImagery::computeTileForPoint).
struct ImageryMosaic {
  QImage image;  // columns x 256 by rows x 256 pixels
  int zoom = 0;
  // The top-left tile, before longitude wrapping.
  int originX = 0;
  int originY = 0;
  // The source asked for, also when some tiles came from the fallback.
  TerrainImagery imagery;
  // Every tile inside the world was drawn.
  bool complete = false;
  bool disposed = false;

  // The pixel of a WGS-84 point (degrees) in `image`: its tile coordinates
  // at `zoom` less the origin, times 256. Longitudes are taken the way round
  // the world that lies nearer the mosaic's middle, so a mosaic across the
  // antimeridian places points of either sign on its continuous image.
  ImageryTilePoint pixelAt(double latitude, double longitude) const;
};

struct ImageryPatchOptions {
  // Hears (tiles attempted, tiles total); each tile counts once.
  std::function<void(int attempted, int total)> progress{};
  // Return a mosaic with missing tiles (drawn in the ground colour).
  bool allowPartial = false;
  // Tried in the second pass for tiles the first left missing.
  std::optional<TerrainImagery> fallback{};
  // True once the caller no longer wants the result.
  std::function<bool()> cancelled{};
};

// The mosaic of the box (degrees) at min(requested zoom, the source's
// highest), lowered until it has at most 16 x 16 tiles: up to three passes of
// at most five tile downloads at a time over the tiles still missing (the
// second with the fallback source), a pass aborted after more than five
// network failures in a row, no further pass while offline. None when
// cancelled, when no tile came, or when a tile is missing and partial
// mosaics are not allowed. Runs on the UI loop.
QCoro::Task<std::optional<ImageryMosaic>> buildPatch(TerrainImagery imagery, int requestedZoom, double north,
                                                     double east, double south, double west,
                                                     ImageryPatchOptions options = {});

// Releases the mosaic's image once; a second call does nothing.
void disposeImageryMosaic(ImageryMosaic& mosaic);

}  // namespace orvane::geodata
