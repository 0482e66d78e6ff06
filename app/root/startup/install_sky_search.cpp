#include "root/startup/install_sky_search.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "common/terrain/ports.h"
#include "geodata/elevation/core/hgt_tile_sampling.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "home/sky_search/ports.h"
#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "home/sky_search/ui/sky_search_year_dialog.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {
namespace {

// The HGT tiles of a box: the ground where a tile could be had, none elsewhere.
class HgtCells final : public common::ElevationGrid {
 public:
  explicit HgtCells(std::map<std::pair<int, int>, std::shared_ptr<const geodata::HgtTile>> tiles)
      : tiles_(std::move(tiles)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    const auto found =
        tiles_.find({static_cast<int>(std::floor(latitude)), static_cast<int>(std::floor(longitude))});
    if (found == tiles_.end() || !found->second) return std::nullopt;
    return geodata::sampleHgtTile(*found->second, latitude, longitude);
  }

 private:
  std::map<std::pair<int, int>, std::shared_ptr<const geodata::HgtTile>> tiles_;
};

QCoro::Task<std::shared_ptr<const common::ElevationGrid>> loadHgtCells(common::GeoBox box) {
  std::map<std::pair<int, int>, std::shared_ptr<const geodata::HgtTile>> tiles;
  bool any = false;
  for (int lat = static_cast<int>(std::floor(box.south)); lat <= static_cast<int>(std::floor(box.north)); ++lat) {
    for (int lon = static_cast<int>(std::floor(box.west)); lon <= static_cast<int>(std::floor(box.east)); ++lon) {
      auto tile = co_await geodata::loadHgtTile(lat, lon);
      any = any || tile != nullptr;
      tiles[{lat, lon}] = std::move(tile);
    }
  }
  if (!any) co_return std::shared_ptr<const common::ElevationGrid>{};
  co_return std::shared_ptr<const common::ElevationGrid>(std::make_shared<const HgtCells>(std::move(tiles)));
}

}  // namespace

void installSkySearchPorts() {
  home::SkySearchPort port = home::skySearchPort.filled() ? home::skySearchPort.get() : home::SkySearchPort{};
  port.chooseYears = home::yearDialogContent;
  home::skySearchPort.fill(std::move(port));

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.buildSkySearchResults = [](QWidget* parent) -> QWidget* {
    return new home::SkySearchResultsPane(home::SkySearchService::instance(), parent);
  };
  hooks.skySearchHoldsResults = [] { return home::SkySearchService::instance().results().has_value(); };
  hooks.skySearchActive = [] { return home::SkySearchService::instance().target().has_value(); };
  hooks.skySearchRun = [] { return home::SkySearchService::instance().generation(); };
  hooks.skySearchChanges = &home::SkySearchService::instance();
  planning::ephemerisPageHooksPort.fill(std::move(hooks));

  common::TerrainLoaders loaders =
      common::terrainLoadersPort.filled() ? common::terrainLoadersPort.get() : common::TerrainLoaders{};
  if (!loaders.elevationCells) {
    loaders.elevationCells = loadHgtCells;
    common::terrainLoadersPort.fill(std::move(loaders));
  }
}

}  // namespace orvane::root
