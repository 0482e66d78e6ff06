#pragma once

#include "map/surface/core/map_camera.h"

namespace orvane::map {

// A rectangle of WGS-84 Web Mercator world pixels at `zoom`.
struct WgsPixelBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  int zoom = 0;
};

// Where tile (x, y, z) of a GCJ-02 map lies in WGS-84 pixels at z.
WgsPixelBounds gcjTileWgsPixelBounds(int x, int y, int z);
// Where tile (x, y, z) of a BD-09 map lies in WGS-84 pixels, at the overlay
// zoom round(z - offset) kept within 0..maxNativeZoom.
WgsPixelBounds bd09TileWgsPixelBounds(int x, int y, int z, int maxNativeZoom);
// Whether the GCJ-02 shift of the tile is under half a pixel, so the
// overlay's own tile can be used as it is.
bool overlayTileFitsAsIs(const WgsPixelBounds& bounds, int x, int y);
// The maximum native zoom of an overlay on a BD-09 map: ceil(zoom + offset).
int bd09OverlayMaxNativeZoom(int maxNativeZoom);

}  // namespace orvane::map
