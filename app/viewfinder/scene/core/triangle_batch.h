#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvane::viewfinder {

// A convex polygon handed from a clipper to a batch arrives as two parallel
// lists: `polygonVertices`, four doubles per vertex (screen x, screen y,
// texture u, texture v), and `polygonColours`, one ARGB value per vertex. It
// is triangulated as a fan around its vertex 0.

// Screen coordinates beyond this magnitude are not drawn.
inline constexpr double kMaxDrawnCoordinate = 32768;

// Where fan triangles of clipped polygons collect until they are drawn.
class TriangleSink {
 public:
  virtual ~TriangleSink() = default;

  // Whether vertex i has finite screen x and y of magnitude at most 32768.
  static bool isVertexUsable(std::span<const double> polygonVertices, std::size_t i);

  // Adds the triangle (vertex 0, vertex i, vertex j) of the polygon, or
  // nothing when one of the three is not usable.
  virtual void addFanTriangle(std::span<const double> polygonVertices, std::span<const std::uint32_t> polygonColours,
                              std::size_t i, std::size_t j) = 0;
};

// Smallest and largest screen x and y of what a batch holds.
struct TriangleBatchBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Clipped triangles without a limit: every three consecutive vertices form
// one triangle.
class GrowableTriangleBatch : public TriangleSink {
 public:
  void addFanTriangle(std::span<const double> polygonVertices, std::span<const std::uint32_t> polygonColours,
                      std::size_t i, std::size_t j) override;

  bool empty() const { return colours.empty(); }

  std::vector<double> positions;      // screen x, y per vertex
  std::vector<double> textureCoords;  // u, v per vertex
  std::vector<std::uint32_t> colours;
};

// None for an empty batch, else the box of its screen positions.
std::optional<TriangleBatchBounds> batchBounds(const GrowableTriangleBatch& batch);

// Draws a triangle list (x, y per vertex; u, v per vertex; one ARGB per
// vertex) without indices: the canvas and texture a fixed batch flushes to.
using VertexListDraw = std::function<void(std::span<const float> positions, std::span<const float> textureCoords,
                                          std::span<const std::uint32_t> colours)>;

// Triangles held in preallocated 32-bit arrays and drawn in calls of at most
// kFixedBatchVertices vertices: a full batch draws what it holds before it
// takes more.
class FixedTriangleBatch : public TriangleSink {
 public:
  static constexpr std::size_t kFixedBatchVertices = 60000;

  explicit FixedTriangleBatch(VertexListDraw draw);

  void addFanTriangle(std::span<const double> polygonVertices, std::span<const std::uint32_t> polygonColours,
                      std::size_t i, std::size_t j) override;
  // Adds the vertices first, first + 1 and first + 2 of a non-indexed mesh
  // (2 floats per vertex of screen points and texture coordinates, one ARGB
  // per vertex); the caller has checked that they are usable.
  void addMeshTriangle(std::span<const float> screenPoints, std::span<const float> textureCoords,
                       std::span<const std::uint32_t> colours, std::size_t first);
  // Draws what the batch holds, if anything, and empties it.
  void flush();

  std::size_t vertexCount() const { return vertexCount_; }
  // Triangles added over the batch's life, across flushes.
  std::int64_t triangleCount() const { return triangleCount_; }

 private:
  void makeRoomForTriangle();

  VertexListDraw draw_;
  std::vector<float> positions_;
  std::vector<float> textureCoords_;
  std::vector<std::uint32_t> colours_;
  std::size_t vertexCount_ = 0;
  std::int64_t triangleCount_ = 0;
};

// The first n entries of `indices`, without copying; n beyond the array
// throws std::out_of_range.
std::span<const std::uint16_t> indexPrefix(std::span<const std::uint16_t> indices, std::size_t n);

}  // namespace orvane::viewfinder
