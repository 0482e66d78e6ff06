#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene_loading/core/camera_offset_rules.h"

namespace orvane::viewfinder {

struct ScenePreview;

// A complete scene kept when a viewfinder page closed, for the next page on
// the same content within reach. The scene carries what was built over its
// terrain (models, labels, patches, imagery).
struct RetainedScene {
  std::string contentKey;
  std::chrono::system_clock::time_point retainedAt;
  std::shared_ptr<ScenePreview> scene;
  // The page's terrain patches, the far view's included.
  std::vector<TerrainPatchMesh> terrainPatches;
  RetainedFraming framing;
};

// The process's one slot: empty or one entry. UI thread only.
std::optional<RetainedScene>& retainedSceneSlot();
// The wall clock the entries are stamped and aged by; tests replace it.
std::function<std::chrono::system_clock::time_point()>& retainedSceneClock();
// Moves each patch vertex by (-east, -north) onto a new origin, with its
// bearing from there.
void recentreTerrainPatches(std::vector<TerrainPatchMesh>& patches, double east, double north);
// Takes the entry out; the slot is empty afterwards.
std::optional<RetainedScene> takeRetainedScene();
// Releases any entry (its scene's pictures go with it) and keeps `entry`.
void retainScene(RetainedScene entry);

}  // namespace orvane::viewfinder
