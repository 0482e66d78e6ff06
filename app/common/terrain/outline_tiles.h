#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/terrain/core/building_area.h"
#include "common/geo/geo_box.h"

namespace orvane::common::inline terrain {

// The backend's building outline tiles (Web Mercator zoom 14): outlines with
// heights and named landmark points, kept for the whole run once fetched.

// A named point with a height of an outline tile (degrees, metres).
struct OutlineTileLandmark {
  std::string name;  // empty when the tile has none
  double latitude = 0;
  double longitude = 0;
  double height = 0;
  bool operator==(const OutlineTileLandmark&) const = default;
};

// What an outline tile, or a box of tiles, holds.
struct OutlineTileContent {
  std::vector<BuildingOutline> outlines;
  std::vector<OutlineTileLandmark> landmarks;
};

// The landmarks of a tile: a JSON list of objects with "n" (name), "lat",
// "lon" and "h" (numbers); elements that are not objects are skipped. Empty
// for an absent or empty text and on any error, also when one object lacks a
// number or the text nests deeper than base::kMaxJsonNesting.
std::vector<OutlineTileLandmark> readOutlineTileLandmarks(std::optional<std::string_view> text);

// The outlines (by placed centroid) and landmarks in the box, from the tiles
// covering it; tiles not fetched before are asked for in one request (30 s)
// and kept, a tile the backend has no row for as empty. None when that
// request fails (the failure is logged).
QCoro::Task<std::optional<OutlineTileContent>> fetchOutlineTilesForBox(GeoBox box);

}  // namespace orvane::common::terrain
