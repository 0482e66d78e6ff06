#pragma once

#include <vector>

#include "common/geo/tile_key.h"
#include "common/geo/web_mercator.h"
#include "map/surface/core/map_projection.h"

namespace orvane::map {

// The camera of a raster map: the centre in world pixels at zoom 0, the
// view's zoom and its rotation in degrees (positive turns the map clockwise
// on screen; the compass bearing is its negation).
struct MapCamera {
  common::PlanePoint centre{128, 128};
  double zoom = 11;
  double rotationDeg = 0;
  friend bool operator==(const MapCamera&, const MapCamera&) = default;
};

struct MapViewport {
  double width = 0;
  double height = 0;
};

// World pixels at zoom 0 -> screen pixels of the view.
common::PlanePoint worldToScreen(const MapCamera& camera, const MapViewport& viewport, const common::PlanePoint& world);
// Screen pixels -> world pixels at zoom 0.
common::PlanePoint screenToWorld(const MapCamera& camera, const MapViewport& viewport, const common::PlanePoint& screen);

// The camera moved so that the content follows a drag of (dx, dy) screen pixels.
MapCamera panCameraBy(const MapCamera& camera, double dx, double dy);
// The camera at `zoom` with the world point under `focus` (screen) kept there.
MapCamera zoomCameraAround(const MapCamera& camera, const MapViewport& viewport, const common::PlanePoint& focus,
                           double zoom);

// An angle in degrees in [0, 360).
double normaliseBearing(double degrees);
// The bearing the controller publishes for a view rotation: -rotation in [0, 360).
inline double bearingOfRotation(double rotationDeg) { return normaliseBearing(-rotationDeg); }
// The shortest turn from `from` to `to`, in (-180, 180].
double shortestRotationDelta(double from, double to);

// The camera part-way (t in 0..1) from `start` to `end`: the centre
// interpolated in world pixels, zoom linearly, rotation by `rotationDelta`.
MapCamera interpolateCamera(const MapCamera& start, const MapCamera& end, double rotationDelta, double t);

// A tile position on screen: the key the layer asks (x wrapped into the
// world's range where the reference repeats) and where its 256-pixel square
// at `z` lands before the camera transform (world pixels at `z`, unwrapped).
struct VisibleTile {
  common::TileKey key;
  common::PlanePoint origin;  // world pixels at zoom z of the tile's top-left, unwrapped
};

// The tile zoom drawn for a view zoom: rounded, kept within 0..maxZoom.
int tileZoomFor(double viewZoom, int maxZoom);
// The tiles at zoom `z` that cover the (rotated) viewport, centre outwards.
std::vector<VisibleTile> visibleTiles(const MapCamera& camera, const MapViewport& viewport, int z, MapCrs crs);

}  // namespace orvane::map
