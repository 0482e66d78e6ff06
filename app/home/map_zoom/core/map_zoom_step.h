#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "home/map_zoom/core/zoomable_map.h"

namespace orvane::home {

// The home rail's zoom step: one level in or out, keeping the point the user
// works on (pin or selected target) at its place on the screen when it is
// visible, else zooming about the centre.

// Steps the zoom by `delta` levels (+1 or -1 from the rail); nothing when the
// map has no zoom yet.
void zoomMapBy(ZoomableMap& map, double delta);

// Sets the zoom (clamped to the engine's limits), keeping the focus point in place.
void zoomMapTo(ZoomableMap& map, double zoom);

// The focus candidate when it lies inside the view at `zoom` around the centre
// `centreFraction` (its offset times 256 x 2^zoom is at most half the view's
// width and half its height), else none.
std::optional<common::PlanePoint> visibleFocusPoint(std::optional<common::PlanePoint> candidate,
                                                    common::PlanePoint centreFraction, double zoom,
                                                    common::PlanePoint viewSize);

// The centre fraction after zooming from `fromZoom` to `toZoom` so that `focus`
// keeps its screen position.
common::PlanePoint centreKeepingFocus(common::PlanePoint focus, common::PlanePoint centre, double fromZoom,
                                      double toZoom);

// Latitude and longitude (degrees) of a Web Mercator fraction: x from longitude
// -180 to 180, y from the north edge to the south edge.
common::GeoPoint geoPointFromMercatorFraction(double x, double y);

}  // namespace orvane::home
