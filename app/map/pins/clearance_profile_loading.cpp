/*
 * Builds the terrain profile between the two pins in two phases: the elevation tiles are loaded
 * asynchronously, then the line is sampled from memory. The inputs are a snapshot of the pin
 * state, so a pin moved during loading does not alter the running calculation.
 */
#include "map/pins/clearance_profile_loading.h"

#include <exception>
#include <map>
#include <memory>

#include "geodata/elevation/hgt_tile_loading.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/log.h"

namespace orvane::map {

QCoro::Task<std::optional<ClearanceProfile>> loadClearanceProfile(ClearanceInputs inputs) {
  try {
    // Owns the tiles while the builder below reads them through plain pointers.
    std::map<std::pair<int, int>, std::shared_ptr<const geodata::HgtTile>> tiles;
    for (const auto& [lat, lng] : clearanceProfileTiles(inputs.camera, inputs.scene)) {
      // A tile that cannot be had is left out, and the sampler then answers null for its square.
      if (auto tile = co_await geodata::loadHgtTile(lat, lng)) tiles.emplace(std::pair{lat, lng}, std::move(tile));
    }
    // The callback refers to the local map, so it is valid just for the duration of this call.
    co_return buildClearanceProfile(inputs, [&tiles](int lat, int lng) -> const geodata::HgtTile* {
      const auto it = tiles.find({lat, lng});
      return it == tiles.end() ? nullptr : it->second.get();
    });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] clearance profile failed: ") + error.what());
    co_return std::nullopt;
  }
}

std::optional<ClearanceInputs> currentClearanceInputs() {
  const auto camera = cameraPinLocation().value();
  const auto scene = scenePinLocation().value();
  if (!camera || !scene) return std::nullopt;
  ClearanceInputs inputs;
  inputs.camera = *camera;
  inputs.scene = *scene;
  inputs.cameraGroundOverride = cameraGroundElevationOverride().value();
  inputs.sceneGroundElevation = sceneGroundElevation().value();
  // Already includes the height of a linked marker that counts from the ground.
  inputs.cameraEyeElevation = cameraEyeElevation();
  inputs.sceneHeight = sceneHeight().value();
  return inputs;
}

QCoro::Task<std::optional<ClearanceProfile>> computeClearanceProfile() {
  const auto inputs = currentClearanceInputs();
  if (!inputs) co_return std::nullopt;
  co_return co_await loadClearanceProfile(*inputs);
}

}  // namespace orvane::map
