#include "viewfinder/models/core/mesh_placement.h"

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

bool namesVertices(const std::vector<int>& indices, std::size_t vertexCount) {
  for (const int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) return false;
  }
  return true;
}

std::uint32_t faceColour(const common::MeshModel& mesh, std::size_t face) {
  if (face >= mesh.faceMaterials.size() || mesh.faceMaterials[face].empty()) return MeshFace{}.colour;
  const auto listed = mesh.materials.find(mesh.faceMaterials[face]);
  return listed == mesh.materials.end() ? MeshFace{}.colour : listed->second;
}

}  // namespace

double placedBaseAltitude(double heightAboveMillimetres, bool fromSeaLevel, std::optional<double> ground) {
  return heightAboveMillimetres / 1000.0 + (fromSeaLevel ? 0.0 : ground.value_or(0.0));
}

PlacedMesh placeMesh(const common::MeshModel& model, const MeshPlacement& placement) {
  PlacedMesh mesh;
  mesh.anchorLatitude = placement.anchorLatitude;
  mesh.anchorLongitude = placement.anchorLongitude;
  mesh.baseAltitude = placement.baseAltitude;
  const std::size_t vertexCount = model.vertices.size() / 3;
  const common::GeoPoint anchor{placement.anchorLatitude, placement.anchorLongitude};
  mesh.latitudes.reserve(vertexCount);
  mesh.longitudes.reserve(vertexCount);
  mesh.altitudes.reserve(vertexCount);
  for (std::size_t v = 0; v < vertexCount; ++v) {
    const double x = model.vertices[3 * v];
    const double y = model.vertices[3 * v + 1];
    const double z = model.vertices[3 * v + 2];
    const double distance = std::hypot(x / 1000.0, y / 1000.0);
    const double bearing = placement.rotationDegrees + 90.0 - std::atan2(y, x) * kDegreesPerRadian;
    const common::GeoPoint point = common::destinationPoint(anchor, distance, bearing);
    mesh.latitudes.push_back(point.latitude);
    mesh.longitudes.push_back(point.longitude);
    mesh.altitudes.push_back(static_cast<float>(z / 1000.0 + placement.baseAltitude));
  }
  for (std::size_t f = 0; f < model.faces.size(); ++f) {
    const std::vector<int>& corners = model.faces[f];
    if (corners.size() < 3 || !namesVertices(corners, vertexCount)) continue;
    const std::uint32_t colour = faceColour(model, f);
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
      mesh.faces.push_back({.a = corners[0], .b = corners[k], .c = corners[k + 1], .colour = colour});
    }
  }
  for (const std::vector<int>& line : model.lines) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      if (!namesVertices({line[k], line[k + 1]}, vertexCount)) continue;
      mesh.edges.push_back({.a = line[k], .b = line[k + 1]});
    }
  }
  return mesh;
}

}  // namespace orvane::viewfinder
