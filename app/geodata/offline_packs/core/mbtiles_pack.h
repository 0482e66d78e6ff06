#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/geo/tile_key.h"

namespace orvane::geodata {

// The zoom bands of offline map packs. Each pack holds one square block of the
// map over one band.
enum class OfflineMapQuality { overview, detail, hiRes };

struct OfflineMapLevel {
  OfflineMapQuality quality;
  const char* name;  // metadata "quality"
  int lowestZoom;
  int highestZoom;
};

// The band's name and zoom range.
const OfflineMapLevel& offlineMapLevel(OfflineMapQuality quality);

// The band a tile of zoom `z` is stored in: overview for 7-13, else detail for
// 12-18 (so 14-18), else hiRes for 15-21 (so 19-21); none outside 7-21.
std::optional<OfflineMapQuality> offlineMapQualityOfZoom(int z);

// The pack a tile belongs to: the tile of the band's lowest zoom that holds it.
struct MbtilesPackRef {
  common::TileKey packTile{};
  std::string name;
  OfflineMapQuality quality = OfflineMapQuality::overview;
};

// The pack reference of a tile; none when its zoom is in no band.
std::optional<MbtilesPackRef> mbtilesPackFor(common::TileKey tile);

// Two decimal digits of the pack tile's zoom, four upper-case hexadecimal
// digits each of x and y, and two more decimal digits of the top zoom when that
// is not the lowest zoom + 6 (07006A0031 for the overview pack 7/106/49).
std::string mbtilesPackName(common::TileKey packTile, int topZoom);

// The pack tile a pack name of ten or more characters names; none when it is
// shorter or its parts do not parse.
std::optional<common::TileKey> parseMbtilesPackName(std::string_view name);

// Degrees of a pack tile's edges.
struct MbtilesPackBounds {
  double west = 0;
  double south = 0;
  double east = 0;
  double north = 0;
};
MbtilesPackBounds mbtilesPackBounds(common::TileKey packTile);

// "west,south,east,north", each the shortest decimal that reads back the same
// value, whole numbers with ".0" (the metadata "bounds" row).
std::string mbtilesBoundsText(const MbtilesPackBounds& bounds);

// The stored row of a tile: rows count from the south edge.
int mbtilesTileRow(common::TileKey tile);

// A store key safe as a folder name: characters outside A-Z, a-z, 0-9, "_"
// and "-" become "_"; an empty key becomes "googleSatelliteImagery".
std::string sanitizeTileStoreKey(std::string_view key);

}  // namespace orvane::geodata
