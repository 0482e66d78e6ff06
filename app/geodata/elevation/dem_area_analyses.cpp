/*
 * Joins the terrain analyses to Qt colours and to the whole-degree tiles, which are counted or
 * loaded before heights are read from them.
 */
#include "geodata/elevation/dem_area_analyses.h"

#include <cmath>

#include "geodata/elevation/hgt_tile_source.h"

namespace orvane::geodata {

std::optional<std::vector<QColor>> lineOfSightColours(const common::GeoPoint& a, int samples, const DemGrid& sampler,
                                                      const common::GeoPoint& b, double heightA, double heightB) {
  const std::optional<std::vector<double>> hues = lineOfSightHues(a, samples, sampler, b, heightA, heightB);
  if (!hues) return std::nullopt;
  std::vector<QColor> colours;
  colours.reserve(hues->size());
  // Qt takes the hue as a fraction of the circle: 120 degrees becomes a third, which is green, and
  // 0 is red.
  for (const double hue : *hues) colours.push_back(QColor::fromHsvF(static_cast<float>(hue / 360.0), 1.0f, 1.0f, 1.0f));
  return colours;
}

// The box is passed by value because a reference could dangle once the coroutine suspends. Both
// edges are included, and a box with west beyond east counts 0.
QCoro::Task<int> countMissingHgtTiles(DemTileBounds bounds) {
  int missing = 0;
  for (int lat = static_cast<int>(std::floor(bounds.south)); lat <= static_cast<int>(std::floor(bounds.north)); ++lat) {
    for (int lng = static_cast<int>(std::floor(bounds.west)); lng <= static_cast<int>(std::floor(bounds.east)); ++lng) {
      if (!co_await hasElevationTile(lat, lng)) ++missing;
    }
  }
  co_return missing;
}

QCoro::Task<SurroundingsHeight> loadSurroundingsHeight(GridProgress progress, common::GeoPoint point) {
  const DemTileBounds bounds = DemTileBounds::around(point, kSurroundingsRadius);
  const std::shared_ptr<const HgtTileStoreGrid> grid = co_await bounds.loadGrid(std::move(progress));
  co_return heightAboveSurroundings(*grid, point);
}

}  // namespace orvane::geodata
