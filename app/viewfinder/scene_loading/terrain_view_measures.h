#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene_loading/core/far_view_region.h"
#include "viewfinder/scene_loading/core/view_measures.h"
#include "viewfinder/scene_loading/core/visible_terrain_region.h"

namespace orvane::viewfinder {

// What the loaders measure of a page's view over its terrain scene: the
// ground the camera sees, the far-terrain wedge, the reference heights and
// the index lists handed to the relighting. UI thread.

// Per vertex of a terrain mesh, what it does not store: the bearing from the
// origin (radians; NaN at the origin itself), latitude and longitude
// (degrees, by the mesh's own metres per degree).
struct TerrainVertexPlaces {
  std::vector<double> bearings;
  std::vector<double> latitudes;
  std::vector<double> longitudes;
};
TerrainVertexPlaces terrainVertexPlaces(const TerrainMesh& mesh);

// The ground the page's camera (or `pose`) sees of `mesh`, or none.
std::optional<VisibleTerrainRegion> visibleTerrainRegion(const ViewfinderPageState& page, const TerrainMesh& mesh,
                                                         std::optional<ViewfinderCameraPose> pose = std::nullopt);

// The far-view rules' view of the page and its scene, with the scene pin's
// horizontal distance from the eye when a pin is given.
FarViewInputs farViewInputs(const ViewfinderPageState& page, const ScenePreview& scene,
                            const std::optional<common::GeoPoint>& scenePin);

// The far-view wedge of the page's scene with the map's scene pin; none
// without a scene.
std::optional<FarViewRegion> farViewRegion(const ViewfinderPageState& page);

// The page's reference heights: the reference eye height (m) and the ground
// (m) it was opened with, with the camera pin's standing in.
ViewerHeightInputs viewerHeightInputs(const ViewfinderPageState& page);
double viewerReferenceHeight(const ViewfinderPageState& page);
std::optional<double> openedGroundElevation(const ViewfinderPageState& page);

}  // namespace orvane::viewfinder
