#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "geodata/elevation/dem_grid.h"
#include "geodata/imagery/imagery_mosaic_builder.h"
#include "viewfinder/scene/core/far_band_geometry.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_build_token.h"
#include "viewfinder/scene/terrain_patch_mesh.h"
#include "viewfinder/scene/terrain_refresh_worker.h"

namespace orvane::viewfinder {

// The far band's geometry (buildFarBandGeometry over `grid`) computed in the
// background worker "far-band-geometry"; a failed run is logged and computed
// again on the interface loop. Throws TerrainBuildCancelled once `token` is
// cancelled. `starter` starts the worker (tests give a failing one).
QCoro::Task<FarBandGeometry> runFarBandWorker(std::shared_ptr<const geodata::DemGrid> grid, SceneLighting lighting,
                                              FarBandStanding standing, std::shared_ptr<TerrainBuildToken> token,
                                              TerrainWorkerStarter starter = startTerrainWorkerThread);

// Rings first … last of the far band as a band slice labelled `label`: its
// vertices (sliceFarBandVertices, texture coordinates in `mosaic`'s pixels
// when there is one), drawn at the middle of its two distances, covering
// heading ± half angle (radians) out to the band's far distance (m). The
// slice owns the mosaic.
TerrainPatchMesh sliceFarBand(const FarBandGeometry& geometry, int firstRing, int lastRing,
                              std::optional<geodata::ImageryMosaic> mosaic, std::string label, double heading,
                              double halfAngle, double farDistance);

// The imagery of rings first … last: the box of their vertices (longitudes
// the short way round from the first one) grown by 0.003° each side, at the zoom chooseImageryZoom gives it, built by
// geodata::buildPatch. None when no mosaic could be made or once
// `cancelled` answers true. Interface loop.
QCoro::Task<std::optional<geodata::ImageryMosaic>> buildBandImagery(const FarBandGeometry& geometry, int firstRing,
                                                                    int lastRing, geodata::TerrainImagery imagery,
                                                                    std::function<bool()> cancelled);

}  // namespace orvane::viewfinder
