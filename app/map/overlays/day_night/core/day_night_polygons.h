#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"
#include "map/overlays/day_night/core/map_view_box.h"
#include "map/overlays/day_night/core/sky_colour.h"
#include "map/overlays/day_night/core/subsolar_point.h"

namespace orvane::map {

// The day-night tint of the map as engine-neutral polygons. No polygon spans
// more than 90 degrees of longitude and every longitude lies in [-180, 180],
// so every map engine draws them without ambiguity.

using GeoRing = std::vector<common::GeoPoint>;

// Highest and lowest geometric solar altitude over a box, degrees, exact.
struct SunAltitudeRange {
  double highest = 0;
  double lowest = 0;
};

SunAltitudeRange sunAltitudeRangeInBox(const MapViewBox& box, const SubsolarPoint& sun);

// The tint polygons for the subsolar point. The padded box is the area the
// polygons cover (the whole world between the Mercator latitude limits when
// absent); the tight box, the visible part, decides the shortcuts of an all
// daylight, all night or nearly uniform view.
std::vector<MapPolygon> dayNightPolygons(const std::optional<MapViewBox>& tight,
                                         const std::optional<MapViewBox>& padded, const SubsolarPoint& sun);

// subsolarPoint of the instant, then dayNightPolygons.
std::vector<MapPolygon> computeDayNightShapes(const base::DateTime& instant, const std::optional<MapViewBox>& tight,
                                              const std::optional<MapViewBox>& padded);

// One rectangle per 90-degree strip and view copy covering the padded box
// once, all in one colour.
std::vector<MapPolygon> uniformShadePolygons(const MapViewBox& padded, const SkyColour& colour);

// One Sutherland-Hodgman pass: the part of the ring east (keepEast) or west
// of the meridian at longitude.
GeoRing clipRingAtLongitude(const GeoRing& ring, bool keepEast, double longitude);

// The ring without the vertices that lie on the line of their neighbours.
GeoRing dropCollinearVertices(const GeoRing& ring);

}  // namespace orvane::map
