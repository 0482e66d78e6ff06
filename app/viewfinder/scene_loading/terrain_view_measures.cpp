/*
 * Gathers a page's view and its terrain mesh into the plain inputs of the view rules, and runs
 * those rules on them. Positions in the mesh are metres from its origin; they become degrees by a
 * flat scale around that origin. The far-view and height functions each work in two steps: one
 * collects the inputs, and short overloads pass them to the rule of the same name. The page and
 * mesh are only read, so no call depends on an earlier one.
 */
#include "viewfinder/scene_loading/terrain_view_measures.h"

#include <cmath>
#include <limits>

#include "common/geo/local_frames.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "viewfinder/page/core/aerial_shot_settings.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

// Turns northward metres into degrees: 1113.2 m is 0.01°. The matching scale for longitude varies
// with latitude, so it comes from the mesh.
constexpr double kMetresPerDegreeLatitude = 111320;

}  // namespace

// Entry j of each list belongs to vertex j, whose x and y start at positions[3 * j]. With atan2(x,
// y) bearings run clockwise from north: x = 100, y = 0 gives π/2, and x = -100, y = 0 gives -π/2.
TerrainVertexPlaces terrainVertexPlaces(const TerrainMesh& mesh) {
  TerrainVertexPlaces places;
  const std::size_t count = mesh.positions.size() / 3;
  places.bearings.reserve(count);
  places.latitudes.reserve(count);
  places.longitudes.reserve(count);
  for (std::size_t j = 0; j < count; ++j) {
    const double x = mesh.positions[3 * j];
    const double y = mesh.positions[3 * j + 1];
    // The apex of the mesh has no direction from the origin.
    places.bearings.push_back(x == 0 && y == 0 ? std::numeric_limits<double>::quiet_NaN() : std::atan2(x, y));
    places.latitudes.push_back(mesh.originLatitude + y / kMetresPerDegreeLatitude);
    places.longitudes.push_back(mesh.originLongitude + x / mesh.metresPerDegreeLongitude);
  }
  return places;
}

// A given `pose` replaces the page's own, but the viewport size is still the page's.
std::optional<VisibleTerrainRegion> visibleTerrainRegion(const ViewfinderPageState& page, const TerrainMesh& mesh,
                                                         std::optional<ViewfinderCameraPose> pose) {
  const TerrainVertexPlaces places = terrainVertexPlaces(mesh);
  // The spans borrow from `mesh` and the local `places`, so they are valid only during this call.
  // The positions are cut to whole vertices: 10 numbers give 3 vertices, so 9 are passed.
  return visibleTerrainRegion({.positions = std::span(mesh.positions).first(places.latitudes.size() * 3),
                               .bearings = places.bearings,
                               .latitudes = places.latitudes,
                               .longitudes = places.longitudes,
                               .originLatitude = mesh.originLatitude,
                               .originLongitude = mesh.originLongitude,
                               .metresPerDegreeLongitude = mesh.metresPerDegreeLongitude},
                              pose.value_or(page.pose), {double(page.viewportWidth), double(page.viewportHeight)});
}

FarViewInputs farViewInputs(const ViewfinderPageState& page, const ScenePreview& scene,
                            const std::optional<common::GeoPoint>& scenePin) {
  const TerrainMesh& mesh = scene.inputs.baseMesh;
  FarViewInputs in{.showTerrain = page.showTerrain,
                   .showFarTerrain = page.showFarTerrain,
                   .syntheticBackground = page.background == ViewfinderBackground::synthetic,
                   .skyOnly = page.skyOnly(),
                   .projection = page.pose.projection,
                   .fieldOfView = page.pose.fieldOfView,
                   .fieldOfViewScale = page.pose.fieldOfViewScale,
                   .yaw = page.pose.yaw,
                   .pitch = page.pose.pitch,
                   .viewport = {double(page.viewportWidth), double(page.viewportHeight)},
                   .originLatitude = mesh.originLatitude,
                   .originLongitude = mesh.originLongitude,
                   .eyeAltitude = scene.eyeAltitude};
  // Without a pin, scenePinDistance keeps its default.
  if (scenePin) {
    // Stays empty when the mesh has no height sampler; baseGroundHeight then stands in for the
    // ground under the pin.
    std::optional<double> pinGround;
    if (mesh.heightSampler) pinGround = mesh.heightSampler(scenePin->latitude, scenePin->longitude);
    in.scenePinDistance = common::geo::apparentDirectionToPoint(
                              pinGround.value_or(mesh.baseGroundHeight), scene.eyeAltitude, scenePin->latitude,
                              mesh.originLatitude, scenePin->longitude, mesh.originLongitude)
                              .rangeMetres;
  }
  return in;
}

std::optional<FarViewRegion> farViewRegion(const ViewfinderPageState& page) {
  // The overload below dereferences the scene, so a page without one must leave here.
  if (!page.scene) return std::nullopt;
  return farViewRegion(farViewInputs(page, *page.scene, map::scenePinLocation().value()));
}

ViewerHeightInputs viewerHeightInputs(const ViewfinderPageState& page) {
  ViewerHeightInputs in{.aerialMode = page.aerialMode,
                        .openedEyeElevation = page.params.cameraHeight,
                        .openedGroundElevation = page.params.groundElevation,
                        .pinEyeElevation = map::cameraEyeElevation(),
                        .pinGroundElevation = map::cameraGroundElevation()};
  // The altitude is filled in only for aerial pages. The shot is worked out from the page's own
  // shot, the aerial camera setting and the current yaw and pitch, and just its height is kept.
  if (page.aerialMode) {
    in.aerialAltitude = aerialShotSettingsOrDefault(page.aerial.shot, viewfinderSettingValues().aerialCamera.value(),
                                                    page.pose.yaw, page.pose.pitch)
                            .heightM;
  }
  return in;
}

// Resolves to the overload taking ViewerHeightInputs, so this is not a recursion.
double viewerReferenceHeight(const ViewfinderPageState& page) {
  return viewerReferenceHeight(viewerHeightInputs(page));
}

std::optional<double> openedGroundElevation(const ViewfinderPageState& page) {
  return openedGroundElevation(viewerHeightInputs(page));
}

}  // namespace orvane::viewfinder
