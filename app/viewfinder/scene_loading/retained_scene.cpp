/*
 * Keeps at most one closed page's scene for the whole process, and shifts terrain patches to a new
 * origin when they are used from another place.
 */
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

// The exchange empties the slot; a plain move would leave it holding a moved-from entry.
std::optional<RetainedScene> takeRetainedScene() { return std::exchange(retainedSceneSlot(), std::nullopt); }

void recentreTerrainPatches(std::vector<TerrainPatchMesh>& patches, double east, double north) {
  for (TerrainPatchMesh& patch : patches) {
    TerrainVertexArrays& v = patch.vertices;
    const std::size_t vertices = v.positions.size() / 3;
    v.azimuths.resize(vertices);
    for (std::size_t i = 0; i < vertices; ++i) {
      // The mesh keeps 32-bit coordinates: the move is rounded as they are.
      const float x = static_cast<float>(v.positions[3 * i] - east);
      // Only east and north move; the third coordinate of each vertex stays.
      const float y = static_cast<float>(v.positions[3 * i + 1] - north);
      v.positions[3 * i] = x;
      v.positions[3 * i + 1] = y;
      // East goes first into atan2, so the bearing is 0 to the north and grows clockwise: x 10 and
      // y 0 give a quarter turn.
      v.azimuths[i] = static_cast<float>(normalizeAngle(std::atan2(x, y)));
    }
  }
}

void retainScene(RetainedScene entry) { retainedSceneSlot() = std::move(entry); }

}  // namespace orvane::viewfinder
