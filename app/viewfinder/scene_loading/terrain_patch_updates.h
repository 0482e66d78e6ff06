#pragma once

#include <vector>

#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {

// Changes of a page's terrain patch list, each one state change of the page
// (after which it redraws). A patch leaving the list releases its texture.
// UI thread.

// The far-view patches give way to `patches`, appended in their order; then
// the list keeps at most 8 patches without the keep flag.
void replaceFarViewPatches(SceneLoadHost& host, std::vector<TerrainPatchMesh> patches);

// Removes the far-view patches; no state change when there are none.
void dropFarViewPatches(SceneLoadHost& host);

// Puts `patches` by key (a replaced key keeps its place, a new one goes to
// the end), then trims; nothing for an empty set.
void mergeTerrainPatches(SceneLoadHost& host, std::vector<TerrainPatchMesh> patches);

// The far terrain step's outcome: a new non-empty set replaces the far-view
// patches; without one they are dropped only when the far view is blocked
// (a view merely too wide, pitched or near keeps what it has).
void settleFarViewPatches(SceneLoadHost& host, bool farTerrainBlocked, std::vector<TerrainPatchMesh> patches);

}  // namespace orvane::viewfinder
