#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// How the station-transit layer frames its corridor on the home map.

// The zoom at which a corridor of `radiusKm` (clamped to 20..500 km) around a
// point at `latitude` spans about 390 pixels across its diameter; the cosine
// of the latitude is floored at 0.05 and the zoom clamped to 3..13.
double zoomForCorridorWidth(double radiusKm, double latitude);

// A corridor given as [latitude, longitude] pairs, as points.
std::vector<common::GeoPoint> pathPointsToGeoPoints(const std::vector<std::array<double, 2>>& pairs);

// The centre of the transit view: the home map view's current target while a
// map view is attached, else the current location once start-up has set it
// up, else 0, 0.
common::GeoPoint stationPlanningPlace(std::optional<common::GeoPoint> mapTarget,
                                          std::optional<common::GeoPoint> currentLocation);

}  // namespace orvane::aerospace
