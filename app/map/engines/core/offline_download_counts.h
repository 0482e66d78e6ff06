#pragma once

#include <vector>

#include "common/geo/geo_box.h"

namespace orvane::map {

// The item counts that, with the tiles of the pack jobs, make up an offline
// download's total.

// The whole-degree elevation cells from floor(south) to floor(north) and
// floor(west) to floor(east), both inclusive.
int elevationCellCount(const common::GeoBox& box);

// The cells of the marker fetch, one backend query each: rows =
// max(1, ceil((north - south) / 0.2)), columns = max(1, ceil((east - west) / 0.2)),
// equal parts of the box listed row by row from the south, each row from the west.
std::vector<common::GeoBox> markerGridCells(double north, double east, double south, double west);

// The zoom-8 light-pollution tiles over the box: (x(east) - x(west) + 1) *
// (y(south) - y(north) + 1), indices clamped to 0..255.
int lightPollutionTileCount(double north, double east, double south, double west);

// The zoom-8 row of a latitude (clamped to +-85.05112878), within 0..255.
int tileRowAt(double latitude);

}  // namespace orvane::map
