#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/models/core/mesh_model.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/scene_loading/core/vehicle_placement_rules.h"

namespace orvane::viewfinder {

// Where and how one vehicle is placed: the camera (degrees, eye altitude m),
// the vehicle's position (degrees, m), its length (m), heading, roll and
// pitch (degrees), how far its colours are tinted towards `tintColour`, the
// refraction that lifts it (degrees; none: the terrestrial default) and the
// ground of the scene that may hide its faces (none: never hidden).
struct VehiclePlacement {
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double cameraAltitude = 0;
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
  double length = 0;
  double heading = 0;
  double roll = 0;
  double pitch = 0;
  double tintAmount = 0;
  std::uint32_t tintColour = kVehicleTintColour;
  std::optional<double> refraction;
  SceneGroundAt groundAt;
};

// A vehicle model in the scene: its coordinates scaled to the length,
// rolled, pitched and turned to the heading at the vehicle's apparent
// position, its face colours (the material's, else light grey) tinted, the
// faces whose three corners the ground hides dropped (beyond 600 m), far to
// near, lit with `lighting`. Null for an empty model or when no face remains.
std::shared_ptr<ModelInstance> placeVehicleInstance(const SceneLighting& lighting, const common::MeshModel& model,
                                                    const std::string& name, const VehiclePlacement& placement);

}  // namespace orvane::viewfinder
