/*
 * Converts a geodetic mesh into flat arrays ready to draw, as seen from one eye position. Every
 * vertex is first projected into east, north and up coordinates around the eye; faces then get a
 * distance key, are sorted far to near and are written out in that order. All the per-face arrays
 * are filled in the same pass over the sorted order, so entry i of each belongs to the same face.
 * Edges keep the order of the mesh.
 */
#include "viewfinder/models/core/mesh_instance_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

using Point = std::array<double, 3>;

// Coordinates rounded to what a 32-bit float holds, as model instances keep them.
double asFloat(double value) { return static_cast<float>(value); }

}  // namespace

// A mean corner at (3, 4, 0) seen from altitude 5 has h = 25 and s = 50, so the key is 100;
// straight below that eye, at (0, 0, 0), the key is s = 25. The limit on h keeps the division away
// from zero.
double faceFarKey(double cx, double cy, double cz, double eyeAltitude) {
  const double h = cx * cx + cy * cy;
  const double s = (cz - eyeAltitude) * (cz - eyeAltitude) + h;
  return h >= 1e-6 ? s * s / h : s;
}

std::optional<MeshInstanceGeometry> meshInstanceGeometry(const PlacedMesh& mesh, const MeshEye& eye, bool textured) {
  // The shortest of the three arrays sets the vertex count, so no read below runs past any of
  // them.
  const std::size_t n = std::min({mesh.latitudes.size(), mesh.longitudes.size(), mesh.altitudes.size()});
  if (n == 0 || (mesh.faces.empty() && mesh.edges.empty())) return std::nullopt;
  std::vector<Point> points(n);
  for (std::size_t i = 0; i < n; ++i) {
    const common::ApparentPosition p = common::apparentDirectionToPoint(
        mesh.altitudes[i], eye.altitude, mesh.latitudes[i], eye.latitude, mesh.longitudes[i], eye.longitude);
    points[i] = {asFloat(p.east), asFloat(p.north), asFloat(p.up)};
  }
  // Indices are checked here rather than in the loops, so faces with a bad corner still fill their
  // slots and the arrays stay aligned.
  const auto pointOf = [&](std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < n ? points[static_cast<std::size_t>(index)] : Point{};
  };

  MeshInstanceGeometry out;
  const common::ApparentPosition anchor = common::apparentDirectionToPoint(
      mesh.baseAltitude, eye.altitude, mesh.anchorLatitude, eye.latitude, mesh.anchorLongitude, eye.longitude);
  out.distance = anchor.rangeMetres;
  // fmod keeps the sign of its input, so -π/2 stays -π/2 here and the next line turns it into
  // 3π/2.
  out.bearing = std::fmod(anchor.bearingRadians, 2 * std::numbers::pi);
  if (out.bearing < 0) out.bearing += 2 * std::numbers::pi;

  const std::size_t faces = mesh.faces.size();
  std::vector<double> keys(faces);
  for (std::size_t f = 0; f < faces; ++f) {
    const Point a = pointOf(mesh.faces[f].a), b = pointOf(mesh.faces[f].b), c = pointOf(mesh.faces[f].c);
    keys[f] = faceFarKey((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3, eye.altitude);
  }
  std::vector<std::size_t> order(faces);
  std::iota(order.begin(), order.end(), 0);
  // Only indices are sorted, which leaves the mesh untouched; being stable, the sort keeps faces
  // with equal keys in mesh order, so their drawing order does not change between calls.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keys[x] > keys[y]; });

  // One shiny face is enough to fill the three surface arrays for all faces, because they are
  // indexed by face like the base colours.
  const bool shiny = std::any_of(mesh.faces.begin(), mesh.faces.end(), [](const MeshFace& face) {
    return (face.specularColour & 0x00FFFFFFu) != 0 && face.shininess > 0;
  });
  const std::vector<float>* uvs = textured && mesh.uvs ? &*mesh.uvs : nullptr;
  out.vertices.reserve(faces * 9);
  out.baseColours.reserve(faces);
  for (std::size_t f : order) {
    const MeshFace& face = mesh.faces[f];
    for (std::int32_t index : {face.a, face.b, face.c}) {
      const Point p = pointOf(index);
      out.vertices.insert(out.vertices.end(), p.begin(), p.end());
    }
    out.baseColours.push_back(face.colour);
    if (shiny) {
      out.specularColours.push_back(face.specularColour);
      out.shininess.push_back(face.shininess);
      out.refractionIndices.push_back(face.refractionIndex);
    }
    if (uvs) {
      // A face owns six consecutive values: uvIndex 2 reads entries 12 to 17 and so needs at least
      // 18. The 64-bit type keeps 6 * r from overflowing.
      const auto r = static_cast<std::int64_t>(face.uvIndex);
      const bool inside = r >= 0 && static_cast<std::size_t>(6 * r + 5) < uvs->size();
      for (int k = 0; k < 3; ++k) {
        if (!inside) {
          out.textureCoordinates.insert(out.textureCoordinates.end(), {0, 0});
          continue;
        }
        const std::size_t at = static_cast<std::size_t>(6 * r + 2 * k);
        out.textureCoordinates.push_back((*uvs)[at]);
        // Flips v to count from the top of the image: a stored 0.25 becomes 0.75.
        out.textureCoordinates.push_back(1 - static_cast<double>((*uvs)[at + 1]));
      }
    }
  }
  for (const MeshEdge& edge : mesh.edges) {
    const Point a = pointOf(edge.a), b = pointOf(edge.b);
    out.linePositions.insert(out.linePositions.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
    out.lineColours.push_back(edge.colour);
  }
  return out;
}

}  // namespace orvane::viewfinder
