/*
 * Turns terrain patch changes into page state changes: each edit of the list runs inside the
 * host's changeLoadState, with the patches moved in from the caller. settleFarViewPatches picks
 * between replacing and dropping, and dropping is a replacement by an empty set.
 */
#include "viewfinder/scene_loading/terrain_patch_updates.h"

#include <utility>

#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/scene_loading/core/terrain_patch_list.h"

namespace orvane::viewfinder {

void replaceFarViewPatches(SceneLoadHost& host, std::vector<TerrainPatchMesh> patches) {
  host.changeLoadState([&patches](ViewfinderPageState& state) {
    orvane::viewfinder::replaceFarViewPatches(state.terrainPatches, std::move(patches));
  });
}

void dropFarViewPatches(SceneLoadHost& host) {
  // Looked up first, because the replacement itself changes state even for an empty set.
  if (hasFarViewPatches(host.loadState().terrainPatches)) replaceFarViewPatches(host, {});
}

void mergeTerrainPatches(SceneLoadHost& host, std::vector<TerrainPatchMesh> patches) {
  if (patches.empty()) return;
  host.changeLoadState([&patches](ViewfinderPageState& state) {
    orvane::viewfinder::mergeTerrainPatches(state.terrainPatches, std::move(patches));
  });
}

void settleFarViewPatches(SceneLoadHost& host, bool farTerrainBlocked, std::vector<TerrainPatchMesh> patches) {
  if (!patches.empty()) {
    replaceFarViewPatches(host, std::move(patches));
  } else if (farTerrainBlocked) {
    dropFarViewPatches(host);
  }
}

}  // namespace orvane::viewfinder
