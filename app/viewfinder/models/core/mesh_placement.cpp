#include "viewfinder/models/core/mesh_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr std::uint32_t kFallbackBoxColour = 0x80BEB9AEu;
constexpr const char* kFallbackMaterial = "fallback-box";

// Falls back to the default colour in three cases: no material entry for the face, an empty
// material name, or a name that the model's materials do not contain.
std::uint32_t faceColour(const common::MeshModel& mesh, std::size_t face) {
  if (face < mesh.faceMaterials.size() && !mesh.faceMaterials[face].empty()) {
    if (const auto material = mesh.materials.find(mesh.faceMaterials[face]); material != mesh.materials.end()) {
      return material->second;
    }
  }
  return kDefaultModelColour;
}

}  // namespace

PlacedMesh placeMesh(const common::MeshModel& mesh, double anchorLatitude, double anchorLongitude, double baseAltitude,
                     double rotationDegrees) {
  PlacedMesh placed;
  placed.anchorLatitude = anchorLatitude;
  placed.anchorLongitude = anchorLongitude;
  placed.baseAltitude = baseAltitude;
  // One or two trailing values that do not make a full vertex are dropped by the integer division.
  const std::size_t count = mesh.vertices.size() / 3;
  placed.latitudes.reserve(count);
  placed.longitudes.reserve(count);
  placed.altitudes.reserve(count);
  const common::GeoPoint anchor{anchorLatitude, anchorLongitude};
  for (std::size_t i = 0; i < count; ++i) {
    const double x = mesh.vertices[3 * i];
    const double y = mesh.vertices[3 * i + 1];
    const double z = mesh.vertices[3 * i + 2];
    const double distance = std::hypot(x / 1000, y / 1000);
    common::GeoPoint at = anchor;
    // A vertex on the model's vertical axis has no direction, so it keeps the anchor's coordinates
    // exactly.
    if (distance > 0) {
      // atan2 counts anticlockwise from east while a bearing counts clockwise from north, hence 90
      // minus the angle. Without rotation, x = 1000, y = 0 gives 90 (east) and x = 0, y = 1000
      // gives 0 (north). The result is not wrapped: x = -1000, y = 0 gives -90.
      const double bearing = rotationDegrees + 90 - std::atan2(y, x) * 180 / std::numbers::pi;
      at = common::destinationPoint(anchor, distance, bearing);
    }
    placed.latitudes.push_back(at.latitude);
    placed.longitudes.push_back(at.longitude);
    placed.altitudes.push_back(static_cast<float>(z / 1000 + baseAltitude));
  }
  const auto inRange = [count](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const std::vector<int>& corners = mesh.faces[f];
    // A single bad index drops the whole polygon, since a fan built from the rest would have
    // another shape. The colour lookup uses f, so dropped faces do not shift the colours of later
    // ones.
    if (corners.size() < 3 || !std::all_of(corners.begin(), corners.end(), inRange)) continue;
    const std::uint32_t colour = faceColour(mesh, f);
    // Five corners give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), all with the winding of
    // the polygon.
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
      placed.faces.push_back({.a = corners[0], .b = corners[k], .c = corners[k + 1], .colour = colour});
    }
  }
  // Unlike a face, a polyline loses only the segments that touch a bad index; the others remain.
  for (const std::vector<int>& line : mesh.lines) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      if (inRange(line[k]) && inRange(line[k + 1])) placed.edges.push_back({.a = line[k], .b = line[k + 1]});
    }
  }
  return placed;
}

std::optional<common::MeshModel> fallbackModelBox(double widthMm, double heightMm) {
  // Written as a negated comparison so that NaN counts as not given, too.
  if (!(widthMm > 0) && !(heightMm > 0)) return std::nullopt;
  const double w = widthMm > 0 ? widthMm : 10000;
  const double h = heightMm > 0 ? heightMm : 10000;
  common::MeshModel box;
  // The corners run lower left, lower right, upper right, upper left in the plane y = 0, with the
  // base at z = 0; the two triangles share the diagonal from 0 to 2. A width of 4000 without a
  // height spans x from -2000 to 2000 and z from 0 to 10000.
  box.vertices = {-w / 2, 0, 0, w / 2, 0, 0, w / 2, 0, h, -w / 2, 0, h};
  box.faces = {{0, 1, 2}, {0, 2, 3}};
  box.faceMaterials = {kFallbackMaterial, kFallbackMaterial};
  box.materials[kFallbackMaterial] = kFallbackBoxColour;
  return box;
}

common::MeshModel scaleMeshToSize(common::MeshModel mesh, double heightMm, double widthMm) {
  // Starting from reversed infinities makes the extents of a mesh without vertices negative
  // infinity, so both factors become 1 and it is returned as it came.
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo[3] = {inf, inf, inf};
  double hi[3] = {-inf, -inf, -inf};
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], mesh.vertices[i + k]);
      hi[k] = std::max(hi[k], mesh.vertices[i + k]);
    }
  }
  const double horizontal = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  const double vertical = hi[2] - lo[2];
  // One factor serves x and y, which keeps the proportions of the footprint: extents of 2000 by
  // 500 with a target width of 4000 become 4000 by 1000.
  const double across = widthMm > 0 && horizontal > 0 ? widthMm / horizontal : 1;
  const double up = heightMm > 0 && vertical > 0 ? heightMm / vertical : 1;
  if (std::abs(across - 1) <= 1e-6 && std::abs(up - 1) <= 1e-6) return mesh;
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    mesh.vertices[i] *= across;
    mesh.vertices[i + 1] *= across;
    mesh.vertices[i + 2] *= up;
  }
  return mesh;
}

}  // namespace orvane::viewfinder
