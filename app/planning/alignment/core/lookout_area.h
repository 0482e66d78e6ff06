#pragma once

#include "common/geo/geo_point.h"

namespace orvane::planning {

// The map zoom that shows the area a lookout scan of `radiusMetres` covers
// around a point at `latitudeDegrees`: three radii across 360 pixels, held
// within zoom 2..16 (14 for a radius that is not above 0).
double zoomForRadius(double latitudeDegrees, double radiusMetres);

// The one-degree elevation tiles the box around `centre` touches, whose
// edges are the points `radiusMetres` due south, north, west and east (a
// box across the antimeridian counts the tiles on both sides).
int lookoutElevationTileCount(const common::GeoPoint& centre, double radiusMetres);

}  // namespace orvane::planning
