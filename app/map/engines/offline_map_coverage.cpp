/*
 * Turns the pack files of one folder into map rectangles. File names alone supply the data: each
 * is parsed to a tile, which gives the id, the bounds and the band colour, and no pack is opened.
 * Names that do not parse and zooms outside the three bands are passed over.
 */
#include "map/engines/offline_map_coverage.h"

#include <set>
#include <string>
#include <system_error>

#include "geodata/offline_packs/core/mbtiles_pack.h"
#include "map/engines/core/tile_utilities.h"

namespace orvane::map {
namespace {

// The band colours, without alpha.
std::uint32_t bandColour(int zoom) {
  // The caller lets only zooms 7, 12 and 15 through, so the default stands for 15.
  switch (zoom) {
    case 7: return swatchShade600(ColourSwatch::cyan);     // overview
    case 12: return swatchShade600(ColourSwatch::orange);  // detail
    default: return swatchShade600(ColourSwatch::red);     // high resolution
  }
}

constexpr std::uint32_t withOpacity(std::uint32_t rgb, double opacity) {
  // Rounds the opacity to an alpha byte: 0.86 gives 219 (0xDB) and 0.12 gives 31 (0x1F). The
  // colour must come with its top byte zero, as the alpha is merged in by OR.
  return (static_cast<std::uint32_t>(opacity * 255.0 + 0.5) << 24) | rgb;
}

}  // namespace

std::vector<MapPolygon> offlineMapCoverageCellsIn(const std::filesystem::path& folder) {
  std::vector<MapPolygon> cells;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // A folder that cannot be opened, such as a missing one, counts as having no packs.
  if (error) return cells;
  // Listing order differs between file systems; cells come in name order.
  std::set<std::filesystem::path> paths;
  for (const auto& entry : entries) paths.insert(entry.path());
  std::set<std::string> seen;
  for (const auto& path : paths) {
    if (path.extension() != ".mbtiles") continue;
    const auto tile = geodata::parseMbtilesPackName(path.stem().string());
    if (!tile || (tile->zoom != 7 && tile->zoom != 12 && tile->zoom != 15)) continue;
    const std::string id =
        "offline_grid_" + std::to_string(tile->zoom) + "_" + std::to_string(tile->x) + "_" + std::to_string(tile->y);
    // A pack clipped below its band's top zoom has a longer name for the same cell.
    if (!seen.insert(id).second) continue;
    const auto bounds = geodata::mbtilesPackBounds(*tile);
    const std::uint32_t colour = bandColour(tile->zoom);
    cells.push_back(MapPolygon{
        .id = id,
        .outerRing = {{bounds.north, bounds.west}, {bounds.north, bounds.east}, {bounds.south, bounds.east},
                      {bounds.south, bounds.west}},
        .strokeColour = withOpacity(colour, 0.86),
        .strokeWidth = 2,
        .fillColour = withOpacity(colour, 0.12),
        .drawingOrder = 904,
    });
  }
  return cells;
}

}  // namespace orvane::map
