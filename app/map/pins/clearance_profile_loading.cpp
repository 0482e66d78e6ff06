#include "map/pins/clearance_profile_loading.h"

#include <exception>
#include <map>
#include <memory>

#include "geodata/elevation/hgt_tile_loading.h"
#include "platform/core/log.h"

namespace orvane::map {

QCoro::Task<std::optional<ClearanceProfile>> loadClearanceProfile(ClearanceInputs inputs) {
  try {
    std::map<std::pair<int, int>, std::shared_ptr<const geodata::HgtTile>> tiles;
    for (const auto& [lat, lng] : clearanceProfileTiles(inputs.camera, inputs.scene)) {
      if (auto tile = co_await geodata::loadHgtTile(lat, lng)) tiles.emplace(std::pair{lat, lng}, std::move(tile));
    }
    co_return buildClearanceProfile(inputs, [&tiles](int lat, int lng) -> const geodata::HgtTile* {
      const auto it = tiles.find({lat, lng});
      return it == tiles.end() ? nullptr : it->second.get();
    });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] clearance profile failed: ") + error.what());
    co_return std::nullopt;
  }
}

}  // namespace orvane::map
