/*
 * Places a vehicle model in the scene and returns its triangles in painting order.
 * placeVehicleTriangles sends each vertex through vehicleScenePoint once, drops unusable and fully
 * hidden faces, sorts the rest by faceFarKey and writes coordinates and colours in that order.
 * tintVehicleColour is independent of this and works on one packed colour.
 */
#include "viewfinder/models/core/vehicle_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "viewfinder/models/core/mesh_instance_geometry.h"

namespace orvane::viewfinder {

namespace {
constexpr double kRadians = std::numbers::pi / 180;
// Model units are millimetres of a model 1000 units (metres) long.
constexpr double kModelUnitsPerLength = 1000.0 * 1000.0;
}  // namespace

std::array<double, 3> vehicleScenePoint(const VehicleFrame& frame, double x, double y, double z) {
  // For a length of 40 m the scale is 0.00004, so a nose point at y = 500000 lands 20 m from the
  // origin.
  const double scale = frame.length / kModelUnitsPerLength;
  x *= scale;
  y *= scale;
  z *= scale;
  const double r = frame.roll * kRadians, p = frame.pitch * kRadians, h = frame.heading * kRadians;
  // Roll, pitch and heading must follow in this order, each working on the previous result;
  // swapping them changes the attitude.
  const double rolledX = x * std::cos(r) + z * std::sin(r);
  const double rolledZ = -x * std::sin(r) + z * std::cos(r);
  const double pitchedY = y * std::cos(p) - rolledZ * std::sin(p);
  const double pitchedZ = y * std::sin(p) + rolledZ * std::cos(p);
  // At heading 90 a point on the nose has its whole length in east and none in north.
  const double east = rolledX * std::cos(h) + pitchedY * std::sin(h);
  const double north = -rolledX * std::sin(h) + pitchedY * std::cos(h);
  return {frame.east + east, frame.north + north, frame.up + pitchedZ};
}

std::uint32_t tintVehicleColour(std::uint32_t colour, std::uint32_t tint, double amount) {
  const double t = std::clamp(amount, 0.0, 1.0);
  std::uint32_t out = colour & 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const double from = static_cast<double>((colour >> shift) & 0xFFu);
    const double to = static_cast<double>((tint >> shift) & 0xFFu);
    // From 0 towards 255 by 0.5 gives 127.5, stored as 128; the clamp keeps a channel from
    // spilling into its neighbour.
    const auto channel = static_cast<std::uint32_t>(std::clamp(std::round(from + (to - from) * t), 0.0, 255.0));
    out |= channel << shift;
  }
  return out;
}

VehicleTriangles placeVehicleTriangles(const std::vector<double>& modelVertices,
                                       const std::vector<std::array<int, 3>>& triangles,
                                       const std::vector<std::uint32_t>& colours, const VehicleFrame& frame,
                                       double eyeAltitude, const ScenePointHidden& hidden) {
  // Integer division ignores an incomplete vertex at the end.
  const int vertexCount = static_cast<int>(modelVertices.size() / 3);
  std::vector<std::array<double, 3>> placed(static_cast<std::size_t>(vertexCount));
  for (int v = 0; v < vertexCount; ++v) {
    const auto i = static_cast<std::size_t>(v) * 3;
    placed[static_cast<std::size_t>(v)] =
        vehicleScenePoint(frame, modelVertices[i], modelVertices[i + 1], modelVertices[i + 2]);
  }
  // Faces share corners: each corner is asked once.
  std::vector<signed char> hiddenCorner(static_cast<std::size_t>(vertexCount), -1);
  // -1 means not asked yet, 0 visible, 1 hidden; call it only when `hidden` is set and the index
  // is in range.
  const auto cornerHidden = [&](int c) {
    signed char& known = hiddenCorner[static_cast<std::size_t>(c)];
    if (known < 0) {
      const auto& p = placed[static_cast<std::size_t>(c)];
      known = hidden(p[0], p[1], p[2]) ? 1 : 0;
    }
    return known == 1;
  };
  // Keeps the face's original index, by which its corners and colour are looked up after sorting.
  struct Kept {
    std::size_t face;
    double key;
  };
  std::vector<Kept> kept;
  for (std::size_t f = 0; f < triangles.size(); ++f) {
    const auto& t = triangles[f];
    // Has to come first, because the steps below index `placed` unchecked.
    if (std::any_of(t.begin(), t.end(), [&](int c) { return c < 0 || c >= vertexCount; })) continue;
    // One visible corner is enough to keep the whole face.
    if (hidden && std::all_of(t.begin(), t.end(), cornerHidden)) continue;
    double cx = 0, cy = 0, cz = 0;
    for (int c : t) {
      cx += placed[static_cast<std::size_t>(c)][0] / 3;
      cy += placed[static_cast<std::size_t>(c)][1] / 3;
      cz += placed[static_cast<std::size_t>(c)][2] / 3;
    }
    kept.push_back({f, faceFarKey(cx, cy, cz, eyeAltitude)});
  }
  // The larger key comes first; the stable sort leaves faces with equal keys in model order.
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.key > b.key; });
  VehicleTriangles out;
  out.vertices.reserve(kept.size() * 9);
  out.colours.reserve(kept.size());
  for (const Kept& k : kept) {
    for (int c : triangles[k.face]) {
      const auto& p = placed[static_cast<std::size_t>(c)];
      out.vertices.insert(out.vertices.end(), p.begin(), p.end());
    }
    // The colour list may be shorter than the triangles; faces beyond it become opaque white.
    out.colours.push_back(k.face < colours.size() ? colours[k.face] : 0xFFFFFFFFu);
  }
  return out;
}

}  // namespace orvane::viewfinder
