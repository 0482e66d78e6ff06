#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "common/geo/geo_point.h"
#include "viewfinder/models/core/terrain_clip.h"
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

namespace orvane::viewfinder {

// The clip that cuts the models on `markers` at the terrain seen from the
// mesh's camera: the mesh's own grid while every marker stands within 36 km,
// else the grid of the box around the camera and the markers (0.05° wider on
// every side) lowered as the mesh is. A grid without heights still gives a
// clip, which then finds no terrain. UI thread; waits only for the download.
QCoro::Task<TerrainClip> buildTerrainClip(std::shared_ptr<const PolarTerrainMesh> mesh,
                                          std::vector<common::GeoPoint> markers, ElevationGridLoader loadGrid = {});

}  // namespace orvane::viewfinder
