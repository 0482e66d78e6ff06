#pragma once

#include <string>
#include <vector>

namespace orvane::viewfinder {

// Side of an OSM building tile (degrees of latitude and of longitude).
inline constexpr double kOsmTileDegrees = 0.02;
// Tiles whose nearest point lies at most this far from the camera (m) get
// all their buildings; farther tiles only the tall ones.
inline constexpr double kOsmFullTileDistance = 2000;

// One square tile of OSM buildings: latitudes y·0.02 to (y+1)·0.02 and
// longitudes x·0.02 to (x+1)·0.02.
struct OsmBuildingTile {
  int x = 0;  // column: floor(longitude / 0.02)
  int y = 0;  // row: floor(latitude / 0.02)
  bool full = false;
  double distance = 0;  // m from the camera to the tile's nearest point

  friend bool operator==(const OsmBuildingTile&, const OsmBuildingTile&) = default;
};

// "osm3:full:<x>:<y>": the body of all buildings and building parts of the tile.
std::string osmFullTileKey(int x, int y);
// "osm3:tall:<x>:<y>": the body of the buildings and parts with a height or
// at least 4 levels.
std::string osmTallTileKey(int x, int y);
// The key of the body the tile asks for: full for a full tile, tall otherwise.
std::string osmTileKey(const OsmBuildingTile& tile);

// The tiles that meet the box (degrees), nearest to the camera first (a
// stable sort, so equal distances keep row-then-column order); none when
// north is not above south or east not above west. Distances use 111320 m per
// degree of latitude and 111320 · cos(camera latitude) per degree of longitude.
std::vector<OsmBuildingTile> osmTilesForBox(double north, double east, double south, double west, double cameraLatitude,
                                            double cameraLongitude);

// The Overpass QL query for one batch of tiles: per full tile the ways tagged
// "building" and "building:part" inside it, per tall tile those ways that
// carry "height" or a "building:levels" of 4 or more; one union ending
// ");out geom;".
std::string osmTileBatchQuery(const std::vector<OsmBuildingTile>& tiles);

}  // namespace orvane::viewfinder
