/*
 * Chooses the tiles a box needs, names their bodies and writes the Overpass query that fetches a
 * batch of them. The distance to the camera sets `full` in osmTilesForBox, and that flag then
 * selects both the key and the query filters, so a key and the content asked for it stay in step.
 */
#include "viewfinder/models/core/osm_building_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegree = 111320;
// Levels 4 and up: one digit 4 to 9, or two or more digits without a leading zero.
constexpr const char* kTallLevels = "^([4-9]|[1-9][0-9]+)";

// A tile edge; multiples of 0.02 are exact at two decimals.
std::string edge(int index) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", index * kOsmTileDegrees);
  return text;
}

// Overpass expects south, west, north, east: column 5, row −1 gives (-0.02,0.10,0.00,0.12).
std::string tileBox(const OsmBuildingTile& tile) {
  return "(" + edge(tile.y) + "," + edge(tile.x) + "," + edge(tile.y + 1) + "," + edge(tile.x + 1) + ")";
}

}  // namespace

std::string osmFullTileKey(int x, int y) { return "osm3:full:" + std::to_string(x) + ":" + std::to_string(y); }

std::string osmTallTileKey(int x, int y) { return "osm3:tall:" + std::to_string(x) + ":" + std::to_string(y); }

std::string osmTileKey(const OsmBuildingTile& tile) {
  return tile.full ? osmFullTileKey(tile.x, tile.y) : osmTallTileKey(tile.x, tile.y);
}

std::vector<OsmBuildingTile> osmTilesForBox(double north, double east, double south, double west, double cameraLatitude,
                                            double cameraLongitude) {
  std::vector<OsmBuildingTile> tiles;
  if (!(north > south) || !(east > west)) return tiles;
  const double metresPerDegreeLongitude = kMetresPerDegree * std::cos(cameraLatitude * std::numbers::pi / 180);
  // Starts at the tile that holds the south edge and stops before one that only touches the north
  // edge: 0.03 to 0.05 gives rows 1 and 2. The columns work the same way.
  for (int y = static_cast<int>(std::floor(south / kOsmTileDegrees)); y * kOsmTileDegrees < north; ++y) {
    for (int x = static_cast<int>(std::floor(west / kOsmTileDegrees)); x * kOsmTileDegrees < east; ++x) {
      // Clamping the camera position to the tile gives the tile's nearest point; with the camera
      // inside, the distance is 0 and the tile is full.
      const double latitude = std::clamp(cameraLatitude, y * kOsmTileDegrees, (y + 1) * kOsmTileDegrees);
      const double longitude = std::clamp(cameraLongitude, x * kOsmTileDegrees, (x + 1) * kOsmTileDegrees);
      const double dy = (latitude - cameraLatitude) * kMetresPerDegree;
      const double dx = (longitude - cameraLongitude) * metresPerDegreeLongitude;
      const double distance = std::sqrt(dx * dx + dy * dy);
      tiles.push_back({.x = x, .y = y, .full = distance <= kOsmFullTileDistance, .distance = distance});
    }
  }
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const OsmBuildingTile& a, const OsmBuildingTile& b) { return a.distance < b.distance; });
  return tiles;
}

std::string osmTileBatchQuery(const std::vector<OsmBuildingTile>& tiles) {
  std::string query = "(";
  for (const OsmBuildingTile& tile : tiles) {
    const std::string box = tileBox(tile);
    for (const char* tag : {"building", "building:part"}) {
      const std::string way = std::string("way[\"") + tag + "\"]";
      if (tile.full) {
        query += way + box + ";";
      } else {
        query += way + "[\"height\"]" + box + ";";
        // The pattern is tied to the start of the value only, so "4.5" matches too. A way that
        // also carries "height" meets both statements, but the union returns it once.
        query += way + "[\"building:levels\"~\"" + kTallLevels + "\"]" + box + ";";
      }
    }
  }
  return query + ");out geom;";
}

}  // namespace orvane::viewfinder
