#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/models/model_instance.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene_loading/core/vehicle_placement_rules.h"

namespace orvane::viewfinder {

// The label of a vehicle in the scene: where it is seen (metres east and
// north of the camera, apparent altitude), its text, and for live aircraft
// where the point 3000 m ahead along its heading is seen.
struct VehicleLabel {
  double east = 0;
  double north = 0;
  double up = 0;
  std::string label;
  std::optional<double> aheadEast;
  std::optional<double> aheadNorth;
  std::optional<double> aheadUp;

  friend bool operator==(const VehicleLabel&, const VehicleLabel&) = default;
};

// The vehicles of the scene: one model instance and one label each.
struct SceneVehicles {
  std::vector<std::shared_ptr<ModelInstance>> instances;
  std::vector<VehicleLabel> labels;
};

// What placing vehicles reads of the scene and the planning context: the
// ground that hides them (none: nothing hides), the telephoto view (200 mm
// equivalent or longer), the light, the instant (ms since the epoch), the
// camera (eye altitude m, degrees, metres per degree of longitude there) and
// the Sun (degrees).
struct VehicleSceneContext {
  SceneGroundAt groundAt;
  bool telephoto = false;
  SceneLighting lighting;
  std::int64_t timeMs = 0;
  double cameraAltitude = 0;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double metresPerDegreeLongitude = 111320;
  double sunAzimuth = 0;
  double sunAltitude = 0;
};

// The painter's label of a vehicle: anchored where it is seen, pointing to
// its ahead point when it has one.
ModelLabel sceneModelLabel(const VehicleLabel& label);

}  // namespace orvane::viewfinder
