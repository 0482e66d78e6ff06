#pragma once

#include <optional>

namespace orvane::viewfinder {

// What a terrain build knows of where the camera stands (m above sea level).
struct TerrainCameraInputs {
  // The camera setting that lets a camera stay below the ground.
  bool flattenBelowGround = false;
  // The ground found by the probe, else the grid's at the camera, else the
  // fallback (the nearby preview's or the retained mesh's).
  std::optional<double> probedGround;
  std::optional<double> gridGround;
  std::optional<double> fallbackGround;
  // The camera's own stated elevation and the eye's height above it.
  std::optional<double> statedElevation;
  std::optional<double> eyeHeight;
};

// Where the mesh is built from.
struct TerrainCameraStance {
  double ground = 0;  // 0 when unknown
  bool groundKnown = false;
  double cameraElevation = 0;
  double eyeHeight = 1.5;
  double eyeAltitude = 0;
};

// The ground, the camera's elevation (a stated camera under known ground is
// raised to it unless flattenBelowGround or it is at least 0.5 m above it),
// the eye height (at least 0.5 m, 1.5 m when none is given) and the eye's
// altitude (never less than 0.5 m above the camera).
TerrainCameraStance terrainCameraStance(const TerrainCameraInputs& in);

}  // namespace orvane::viewfinder
