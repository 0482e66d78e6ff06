#include "viewfinder/scene_loading/retained_scene.h"

#include <cmath>
#include <utility>

namespace orvane::viewfinder {

std::optional<RetainedScene>& retainedSceneSlot() {
  static std::optional<RetainedScene> slot;
  return slot;
}

std::function<std::chrono::system_clock::time_point()>& retainedSceneClock() {
  static std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
  return clock;
}

std::optional<RetainedScene> takeRetainedScene() { return std::exchange(retainedSceneSlot(), std::nullopt); }

void recentreTerrainPatches(std::vector<TerrainPatchMesh>& patches, double east, double north) {
  for (TerrainPatchMesh& patch : patches) {
    const std::size_t vertices = patch.positions.size() / 3;
    patch.angles.resize(vertices);
    for (std::size_t i = 0; i < vertices; ++i) {
      // The mesh keeps 32-bit coordinates: the move is rounded as they are.
      const float x = static_cast<float>(patch.positions[3 * i] - east);
      const float y = static_cast<float>(patch.positions[3 * i + 1] - north);
      patch.positions[3 * i] = x;
      patch.positions[3 * i + 1] = y;
      patch.angles[i] = std::atan2(x, y);
    }
  }
}

void retainScene(RetainedScene entry) { retainedSceneSlot() = std::move(entry); }

}  // namespace orvane::viewfinder
