#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace orvane::host {

using Bytes = std::vector<std::uint8_t>;

// A 3D vector of the scene (x, y, z), y being the scene's up axis.
struct SceneVector {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const SceneVector&) const = default;
};

// A texture coordinate (u, v).
struct Point2 {
  double u = 0;
  double v = 0;
  bool operator==(const Point2&) const = default;
};

// An affine transform from a node's space to world space (the scene root's
// space): three rows of a 4x4 matrix whose last row is 0 0 0 1.
struct Transform {
  std::array<std::array<double, 4>, 3> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

  SceneVector apply(const SceneVector& p) const {
    const auto row = [&p](const std::array<double, 4>& r) { return r[0] * p.x + r[1] * p.y + r[2] * p.z + r[3]; };
    return {row(rows[0]), row(rows[1]), row(rows[2])};
  }
  static Transform translation(double x, double y, double z) {
    Transform t;
    t.rows[0][3] = x;
    t.rows[1][3] = y;
    t.rows[2][3] = z;
    return t;
  }
};

// A vertex or texture-coordinate source: `vectorCount` vectors of
// `componentsPerVector` components, vector i starting at byte
// dataOffset + i * dataStride of `data`.
struct GeometrySource {
  Bytes data;
  std::size_t dataOffset = 0;
  std::size_t dataStride = 0;
  std::size_t vectorCount = 0;
  std::size_t componentsPerVector = 0;
  bool floatComponents = false;
};

enum class PrimitiveType { triangles, triangleStrip, line, point, polygon };

// The faces (or lines, points) of a geometry as indices into its vertices,
// each index `bytesPerIndex` bytes wide in the machine's byte order.
struct GeometryElement {
  PrimitiveType primitiveType = PrimitiveType::triangles;
  std::size_t primitiveCount = 0;
  std::size_t bytesPerIndex = 0;
  Bytes data;
};

// A bitmap image: width * height pixels of 8-bit red, green, blue and alpha
// (not premultiplied), row after row from the top.
struct DiffuseImage {
  int width = 0;
  int height = 0;
  Bytes rgba;
};

// A colour by its components in the RGB colour space (red, green, blue and
// possibly alpha); fewer than three components name no RGB colour.
struct DiffuseColor {
  std::vector<double> components;
};

// A file given by URL text ("file:///models/bark.png").
struct DiffuseUrl {
  std::string url;
};

// A file given by its path.
struct DiffusePath {
  std::string path;
};

// What a material's diffuse property holds: nothing, texture bytes, a file,
// an image or a colour.
using DiffuseContents = std::variant<std::monostate, Bytes, DiffuseUrl, DiffusePath, DiffuseImage, DiffuseColor>;

// A material; its identity is its address, shared by every geometry that
// uses it.
struct Material {
  DiffuseContents diffuse;
};

struct Geometry {
  std::vector<GeometrySource> vertexSources;
  std::vector<GeometrySource> texcoordSources;
  std::vector<GeometryElement> elements;
  // Element k uses material min(k, size - 1); a null entry is no material.
  std::vector<std::shared_ptr<const Material>> materials;
};

// A node of the scene tree with its transform to world space and its
// children in order.
struct SceneNode {
  Transform worldTransform;
  std::shared_ptr<const Geometry> geometry;
  std::vector<SceneNode> children;
};

}  // namespace orvane::host
