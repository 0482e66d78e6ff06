/*
 * Builds detailed terrain patches for groups of distant models, one cell after another, and hands
 * them to the page together at the end. The page may close or change scene during any wait, so it
 * is reached through a callable that can return null, and the same check of page state runs before
 * the start and after each patch. Until the merge this run owns the finished patches and must
 * dispose of their imagery if the scene has gone.
 */
#include "viewfinder/scene_loading/far_model_terrain.h"

#include <optional>
#include <utility>

#include "geodata/imagery/imagery_mosaic_builder.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/satellite_atlas.h"
#include "viewfinder/scene_loading/scene_load_ticket.h"
#include "viewfinder/scene_loading/terrain_patch_updates.h"

namespace orvane::viewfinder {
namespace {

// Counts the refinement among the page's far-terrain jobs while it runs.
class FarTerrainJob {
 public:
  // Needs a live page, since the pointer is used unchecked; the caller tests `current` just before
  // creating the job.
  explicit FarTerrainJob(LiveSceneHost page) : page_(std::move(page)) { ++page_()->loadState().solids.farTerrainJobs; }
  ~FarTerrainJob() {
    // The page can close while the coroutine waits, and then there is no counter left to lower.
    if (SceneLoadHost* host = page_()) --host->loadState().solids.farTerrainJobs;
  }
  // A copy would lower the counter a second time for a single increment.
  FarTerrainJob(const FarTerrainJob&) = delete;
  FarTerrainJob& operator=(const FarTerrainJob&) = delete;

 private:
  LiveSceneHost page_;
};

// Only for patches that have not been merged: it disposes of their mosaics, so none may still be
// in use elsewhere.
void releasePatches(std::vector<TerrainPatchMesh>& patches) {
  for (TerrainPatchMesh& patch : patches) {
    if (patch.imagery) geodata::disposeImageryMosaic(*patch.imagery);
  }
  patches.clear();
}

}  // namespace

QCoro::Task<> refineTerrainAtFarModels(LiveSceneHost page, std::int64_t sceneGeneration, SolidsTerrain terrain,
                                       std::vector<std::shared_ptr<ModelInstance>> farInstances,
                                       ElevationGridLoader loadGrid, ImageryPatchBuilder buildImagery) {
  std::vector<ModelGroupCell> cells = groupModelInstancesByCell(farInstances, terrain.cameraElevation);
  if (cells.empty()) co_return;
  co_await refineTerrainAtCells(std::move(page), sceneGeneration, std::move(terrain), std::move(cells),
                                std::move(loadGrid), std::move(buildImagery));
}

QCoro::Task<> refineTerrainAtCells(LiveSceneHost page, std::int64_t sceneGeneration, SolidsTerrain terrain,
                                   std::vector<ModelGroupCell> cells, ElevationGridLoader loadGrid,
                                   ImageryPatchBuilder buildImagery) {
  // Holds its own copies of the page callable, generation and terrain id, so it remains valid
  // across waits and can be copied into the patch builder as its cancel test.
  const auto current = [page, sceneGeneration, id = terrain.terrainId] {
    SceneLoadHost* host = page();
    if (host == nullptr) return false;
    const ViewfinderPageState& state = host->loadState();
    return state.mounted && state.loadGeneration == sceneGeneration && shownTerrainId(state) == id &&
           state.showFarTerrain && state.showTerrain;
  };
  if (!current()) co_return;
  const FarTerrainJob job(page);
  // These references are used only before the first co_await; after it the page is fetched again.
  // The lighting and imagery source are copied out for the same reason.
  SceneLoadHost& host = *page();
  const ViewfinderPageState& state = host.loadState();
  const SceneLighting lighting = state.scene->inputs.lighting;
  std::optional<geodata::TerrainImagery> imagery;
  // Left empty, this makes the patches build without a mosaic, which is different from a mosaic
  // that fails to build.
  if (state.showSatellite && !host.keepsThreeDTiles()) imagery = currentImagerySource();
  std::vector<TerrainPatchMesh> patches;
  for (const ModelGroupCell& cell : cells) {
    std::optional<TerrainPatchMesh> patch =
        co_await buildGridTerrainPatch([current] { return !current(); },
                                       {.lighting = lighting,
                                        .imagery = imagery,
                                        .label = cell.key,
                                        .eyeAltitude = terrain.eyeAltitude,
                                        .representativeDistance = cell.nearestDistance,
                                        .cameraElevation = terrain.cameraElevation,
                                        .cameraLatitude = terrain.cameraLatitude,
                                        .cameraLongitude = terrain.cameraLongitude,
                                        .metresPerDegreeLongitude = terrain.metresPerDegreeLongitude,
                                        .north = cell.north + kModelCellMargin,
                                        .east = cell.east + kModelCellMargin,
                                        .south = cell.south - kModelCellMargin,
                                        .west = cell.west - kModelCellMargin},
                                       loadGrid, buildImagery);
    // The patch joins the list before the check, so that releasePatches also covers the one just
    // finished. A cell that yields no patch is skipped and the others go on.
    if (patch) patches.push_back(std::move(*patch));
    if (!current()) {
      releasePatches(patches);
      co_return;
    }
  }
  // No wait lies between the last successful check and this call, so the page pointer is not null
  // here.
  mergeTerrainPatches(*page(), std::move(patches));
}

}  // namespace orvane::viewfinder
