#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "viewfinder/models/model_group_cells.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/scene_loading/grid_terrain_patch.h"
#include "viewfinder/scene_loading/ground_drapes.h"
#include "viewfinder/scene_loading/scene_marker_pin.h"

namespace orvane::viewfinder {

// The detailed terrain under distant models: a grid patch for each of the
// cells `groupModelInstancesByCell` makes of them (the six with the highest
// model origins), over the box of the cell's model origins grown by
// kModelCellMargin, merged into the page's patch list by the cell's key.
// Nothing is built or installed unless the page shows the far terrain and
// still shows the terrain of `sceneGeneration` the models were placed on;
// a patch built for a scene that went meanwhile is released. Interface loop.
inline constexpr double kModelCellMargin = 0.01;  // degrees

QCoro::Task<> refineTerrainAtFarModels(LiveSceneHost page, std::int64_t sceneGeneration, SolidsTerrain terrain,
                                       std::vector<std::shared_ptr<ModelInstance>> farInstances,
                                       ElevationGridLoader loadGrid = {}, ImageryPatchBuilder buildImagery = {});

QCoro::Task<> refineTerrainAtCells(LiveSceneHost page, std::int64_t sceneGeneration, SolidsTerrain terrain,
                                   std::vector<ModelGroupCell> cells, ElevationGridLoader loadGrid = {},
                                   ImageryPatchBuilder buildImagery = {});

}  // namespace orvane::viewfinder
