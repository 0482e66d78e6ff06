#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/terrain/core/elevation_grid.h"

namespace orvane::viewfinder {

// One input point of a drape: on the ground (no altitude) or at its own
// altitude (m above sea level); degrees.
struct DrapePoint {
  std::optional<double> altitude;
  double latitude = 0;
  double longitude = 0;
};

// One piece of a polyline laid into the scene: x east, y north, z up (m, the
// scene frame of the terrain, each point where the eye sees it), three values
// per point, at least two points; the colour ARGB with its opacity.
struct DrapedPolyline {
  std::vector<float> points;
  std::uint32_t colour = 0;

  friend bool operator==(const DrapedPolyline&, const DrapedPolyline&) = default;
};

// A point on the ground is drawn this high above it (m), so the line does
// not sink into the terrain mesh between its vertices.
inline constexpr double kDrapeGroundLift = 1.5;
// How far (m, horizontally) a drape reaches: points on the ground, and points
// with their own altitude (aircraft and rocket paths seen from afar).
inline constexpr double kGroundDrapeReach = 30000;
inline constexpr double kAirDrapeReach = 400000;

// Whether a point `east` and `north` metres (flat frame) from the camera at
// `altitude` lies behind the terrain seen from `cameraAltitude`: never within
// 600 m; else when its elevation angle atan2(altitude − camera altitude,
// distance) is below the grid's horizon along its bearing, sampled out to the
// distance less 300 m (maxTerrainElevationAngle), minus 0.012 rad. Without a
// grid nothing is hidden.
bool isHiddenByTerrain(const common::ElevationGrid* grid, double east, double cameraAltitude, double cameraLatitude,
                       double cameraLongitude, double north, double altitude);

// Appends the pieces of `points` to `output`: a point without altitude stands
// kDrapeGroundLift above the grid's elevation there (the camera elevation
// where the grid has none); a point beyond its reach or behind the terrain
// ends the current piece and is left out; every piece of at least two points
// becomes one DrapedPolyline in `colour`. Horizontal distances use 111320 m
// per degree of latitude and 111320 · cos(camera latitude) per degree of
// longitude.
void drapePolyline(std::uint32_t colour, const common::ElevationGrid* grid, std::vector<DrapedPolyline>& output,
                   const std::vector<DrapePoint>& points, double eyeAltitude, double cameraElevation,
                   double cameraLatitude, double cameraLongitude);

}  // namespace orvane::viewfinder
