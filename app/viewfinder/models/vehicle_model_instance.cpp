/*
 * Builds the scene instance of one vehicle from a mesh. The faces become tinted triangles, the
 * camera and the vehicle's position give an apparent place, and placeVehicleTriangles() sets the
 * triangles there, with the terrain test where a ground is given. What is left is stored in a
 * ModelInstance, which is then initialised and lit.
 */
#include "viewfinder/models/vehicle_model_instance.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/geo/local_frames.h"
#include "viewfinder/models/core/vehicle_geometry.h"

namespace orvane::viewfinder {

namespace {
// The colour of a face without a material.
constexpr std::uint32_t kPlainVehicleColour = 0xFFC8CCD2u;
}  // namespace

std::shared_ptr<ModelInstance> placeVehicleInstance(const SceneLighting& lighting, const common::MeshModel& model,
                                                    const std::string& name, const VehiclePlacement& placement) {
  if (model.faces.empty()) return nullptr;
  // Polygons become fans of triangles, each with its face's tinted colour.
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::uint32_t> colours;
  for (std::size_t f = 0; f < model.faces.size(); ++f) {
    const std::vector<int>& face = model.faces[f];
    std::uint32_t colour = kPlainVehicleColour;
    // The material list may be shorter than the face list, or name a material the model lacks;
    // both cases keep the plain colour.
    if (f < model.faceMaterials.size()) {
      if (const auto found = model.materials.find(model.faceMaterials[f]); found != model.materials.end()) {
        colour = found->second;
      }
    }
    colour = tintVehicleColour(colour, placement.tintColour, placement.tintAmount);
    // The fan turns around the first corner: a face 4 5 6 7 gives (4, 5, 6) and (4, 6, 7), and one
    // with fewer than three corners gives nothing. Both lists grow together, so a triangle and its
    // colour share an index.
    for (std::size_t c = 2; c < face.size(); ++c) {
      triangles.push_back({face[0], face[c - 1], face[c]});
      colours.push_back(colour);
    }
  }
  const common::ApparentPosition seen = common::apparentDirectionToPoint(
      placement.altitude, placement.cameraAltitude, placement.latitude, placement.cameraLatitude, placement.longitude,
      placement.cameraLongitude, placement.refraction);
  const VehicleFrame frame{.length = placement.length,
                           .heading = placement.heading,
                           .roll = placement.roll,
                           .pitch = placement.pitch,
                           .east = seen.east,
                           .north = seen.north,
                           .up = seen.up};
  ScenePointHidden hidden;
  if (placement.groundAt) {
    // The test holds `placement` by reference, so it must not be kept beyond this call.
    hidden = [&](double east, double north, double up) {
      return isHiddenByTerrain(placement.groundAt, east, north, placement.cameraAltitude, up);
    };
  }
  VehicleTriangles placed =
      placeVehicleTriangles(model.vertices, triangles, colours, frame, placement.cameraAltitude, hidden);
  if (placed.colours.empty()) return nullptr;
  auto instance = std::make_shared<ModelInstance>();
  instance->kind = BuildingSource::model;
  instance->name = name;
  instance->vertices = std::move(placed.vertices);
  instance->baseColours = std::move(placed.colours);
  instance->distance = seen.rangeMetres;
  instance->bearing = seen.bearingRadians;
  instance->anchorLatitude = placement.latitude;
  instance->anchorLongitude = placement.longitude;
  instance->anchorAltitude = placement.altitude;
  // East and north are counted from the camera, so the eye stands at zero in both.
  instance->viewEye = {0, 0, placement.cameraAltitude};
  initModelInstance(*instance);
  relightModelInstance(*instance, lighting);
  return instance;
}

}  // namespace orvane::viewfinder
