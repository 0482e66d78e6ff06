#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::viewfinder {

// How a vehicle model stands in the scene: its length (m; the model is drawn
// 1000 units long along its nose, units read as millimetres), its heading
// (degrees clockwise from north), roll (degrees, the right wing down) and
// pitch (degrees, the nose up), and where its origin is seen (scene frame:
// metres east and north of the camera, apparent altitude).
struct VehicleFrame {
  double length = 0;
  double heading = 0;
  double roll = 0;
  double pitch = 0;
  double east = 0;
  double north = 0;
  double up = 0;
};

// A model point (x to the right wing, y to the nose, z up; millimetres) in
// the scene frame: scaled by length / 1000 / 1000, rolled about the nose,
// pitched about the wings, turned to the heading and moved to the origin.
std::array<double, 3> vehicleScenePoint(const VehicleFrame& frame, double x, double y, double z);

// `colour` moved towards `tint` by `amount` (0..1) per channel, rounded half
// away from zero; the alpha of `colour` kept.
std::uint32_t tintVehicleColour(std::uint32_t colour, std::uint32_t tint, double amount);

// Whether a scene point (east, north, altitude) lies behind the terrain.
using ScenePointHidden = std::function<bool(double east, double north, double up)>;

// A vehicle's triangles in the scene: nine coordinates and one colour each,
// far to near from the eye.
struct VehicleTriangles {
  std::vector<double> vertices;
  std::vector<std::uint32_t> colours;
};

// The model's triangles (corner indices into `modelVertices`, three values a
// vertex) placed by `frame` with their colours, far to near seen from
// `eyeAltitude` over the origin; a triangle with a corner outside the
// vertices is left out, and so is one whose three corners `hidden` (when
// given) puts behind the terrain.
VehicleTriangles placeVehicleTriangles(const std::vector<double>& modelVertices,
                                       const std::vector<std::array<int, 3>>& triangles,
                                       const std::vector<std::uint32_t>& colours, const VehicleFrame& frame,
                                       double eyeAltitude, const ScenePointHidden& hidden = {});

}  // namespace orvane::viewfinder
