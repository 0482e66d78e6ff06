/*
 * Collects textured, coloured triangles for drawing, either in arrays that grow or in fixed
 * buffers handed to a draw callback whenever they fill up. Polygon triangles are checked for
 * usable coordinates and dropped whole if a corner fails, while mesh triangles are copied as they
 * come. The fixed batch holds its last triangles until it is flushed, so a caller must flush after
 * adding the final one.
 */
#include "viewfinder/scene/core/triangle_batch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvane::viewfinder {

bool TriangleSink::isVertexUsable(std::span<const double> polygonVertices, std::size_t i) {
  // Each polygon vertex takes four doubles: x, y, then the two texture coordinates.
  const double x = polygonVertices[i * 4];
  const double y = polygonVertices[i * 4 + 1];
  // A NaN fails both comparisons, an infinity the bound.
  return std::abs(x) <= kMaxDrawnCoordinate && std::abs(y) <= kMaxDrawnCoordinate;
}

// Adds the triangle of vertices 0, i and j. Calls with (1, 2) and (2, 3) cover a convex polygon of
// four vertices.
void GrowableTriangleBatch::addFanTriangle(std::span<const double> polygonVertices,
                                           std::span<const std::uint32_t> polygonColours, std::size_t i,
                                           std::size_t j) {
  if (!isVertexUsable(polygonVertices, 0) || !isVertexUsable(polygonVertices, i) ||
      !isVertexUsable(polygonVertices, j)) {
    return;
  }
  for (const std::size_t k : {std::size_t{0}, i, j}) {
    positions.push_back(polygonVertices[k * 4]);
    positions.push_back(polygonVertices[k * 4 + 1]);
    textureCoords.push_back(polygonVertices[k * 4 + 2]);
    textureCoords.push_back(polygonVertices[k * 4 + 3]);
    colours.push_back(polygonColours[k]);
  }
}

std::optional<TriangleBatchBounds> batchBounds(const GrowableTriangleBatch& batch) {
  if (batch.empty()) return std::nullopt;
  // Starting from the first vertex rather than from zero keeps the origin out of the box. Points
  // (5, 2), (9, 1), (7, 4) give left 5, top 1, right 9, bottom 4.
  TriangleBatchBounds box{batch.positions[0], batch.positions[1], batch.positions[0], batch.positions[1]};
  for (std::size_t k = 0; k + 1 < batch.positions.size(); k += 2) {
    box.left = std::min(box.left, batch.positions[k]);
    box.right = std::max(box.right, batch.positions[k]);
    box.top = std::min(box.top, batch.positions[k + 1]);
    box.bottom = std::max(box.bottom, batch.positions[k + 1]);
  }
  return box;
}

// The buffers get their full size once and are then overwritten in place, so adding a triangle
// allocates nothing here.
FixedTriangleBatch::FixedTriangleBatch(VertexListDraw draw)
    : draw_(std::move(draw)),
      positions_(kFixedBatchVertices * 2),
      textureCoords_(kFixedBatchVertices * 2),
      colours_(kFixedBatchVertices) {}

void FixedTriangleBatch::makeRoomForTriangle() {
  // Flushing before a triangle that would not fit keeps its three vertices in the same draw.
  if (vertexCount_ + 3 > kFixedBatchVertices) flush();
}

void FixedTriangleBatch::addFanTriangle(std::span<const double> polygonVertices,
                                        std::span<const std::uint32_t> polygonColours, std::size_t i, std::size_t j) {
  // Tested before making room, so a dropped triangle neither causes a flush nor adds to the count.
  if (!isVertexUsable(polygonVertices, 0) || !isVertexUsable(polygonVertices, i) ||
      !isVertexUsable(polygonVertices, j)) {
    return;
  }
  makeRoomForTriangle();
  for (const std::size_t k : {std::size_t{0}, i, j}) {
    positions_[vertexCount_ * 2] = static_cast<float>(polygonVertices[k * 4]);
    positions_[vertexCount_ * 2 + 1] = static_cast<float>(polygonVertices[k * 4 + 1]);
    textureCoords_[vertexCount_ * 2] = static_cast<float>(polygonVertices[k * 4 + 2]);
    textureCoords_[vertexCount_ * 2 + 1] = static_cast<float>(polygonVertices[k * 4 + 3]);
    colours_[vertexCount_] = polygonColours[k];
    ++vertexCount_;
  }
  // A flush does not reset this count, so it runs on across draws.
  ++triangleCount_;
}

// Copies the three consecutive vertices from `first` on without testing their coordinates, so the
// caller must choose drawable ones, and the spans must reach that far: `first` 6 reads position
// floats 12 to 17.
void FixedTriangleBatch::addMeshTriangle(std::span<const float> screenPoints, std::span<const float> textureCoords,
                                         std::span<const std::uint32_t> colours, std::size_t first) {
  makeRoomForTriangle();
  for (std::size_t k = first; k < first + 3; ++k) {
    positions_[vertexCount_ * 2] = screenPoints[k * 2];
    positions_[vertexCount_ * 2 + 1] = screenPoints[k * 2 + 1];
    textureCoords_[vertexCount_ * 2] = textureCoords[k * 2];
    textureCoords_[vertexCount_ * 2 + 1] = textureCoords[k * 2 + 1];
    colours_[vertexCount_] = colours[k];
    ++vertexCount_;
  }
  ++triangleCount_;
}

void FixedTriangleBatch::flush() {
  if (vertexCount_ == 0) return;
  // The spans take their lengths before the count is reset. They view the batch's own buffers,
  // which later triangles overwrite, so the callback must use or copy the data before it returns.
  const std::span<const float> positions(positions_.data(), vertexCount_ * 2);
  const std::span<const float> textureCoords(textureCoords_.data(), vertexCount_ * 2);
  const std::span<const std::uint32_t> colours(colours_.data(), vertexCount_);
  // Emptied first: a draw that throws must not leave its vertices to be
  // drawn again by the next flush.
  vertexCount_ = 0;
  draw_(positions, textureCoords, colours);
}

std::span<const std::uint16_t> indexPrefix(std::span<const std::uint16_t> indices, std::size_t n) {
  // Asking for more than the span holds would be undefined behaviour in first(), hence the
  // exception. A prefix of 0 or of the full length is allowed.
  if (n > indices.size()) {
    throw std::out_of_range("index prefix of " + std::to_string(n) + " entries from an array of " +
                            std::to_string(indices.size()));
  }
  return indices.first(n);
}

}  // namespace orvane::viewfinder
