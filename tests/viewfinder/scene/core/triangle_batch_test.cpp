/*
 * Covers the two collectors that turn polygon fans and mesh triangles into plain vertex lists, and
 * the small helpers around them. The growable batch keeps its corners in public vectors, where the
 * tests read them directly. The fixed batch hands its corners to a draw callback whenever the next
 * triangle would not fit, and on flush; DrawLog stands in for that callback and records what
 * arrives. Both drop a fan triangle if one of its corners is out of range or not finite.
 */
#include "viewfinder/scene/core/triangle_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::viewfinder {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A triangle as polygon lists: (x, y, u, v) per corner.
struct Polygon {
  std::vector<double> vertices;
  // One entry per corner, against four numbers per corner in `vertices`.
  std::vector<std::uint32_t> colours;
};

// Texture coordinates and colours differ from corner to corner, so a swapped or repeated corner
// shows in the comparisons.
Polygon triangle(double x0, double y0, double x1, double y1, double x2, double y2) {
  return {{x0, y0, 0.1, 0.2, x1, y1, 0.3, 0.4, x2, y2, 0.5, 0.6}, {0xFF000001u, 0xFF000002u, 0xFF000003u}};
}

// What the fixed batch's draw calls received.
struct DrawLog {
  // One entry per draw call, in order; the three lists below hold just the latest call.
  std::vector<std::size_t> vertexCounts;
  std::vector<float> lastPositions;
  std::vector<float> lastTextureCoords;
  std::vector<std::uint32_t> lastColours;
  // The callback keeps a pointer to this log, so the log must outlive the batch and stay where it
  // is; the tests declare it first for that reason. The spans are views, so their contents are
  // copied out.
  VertexListDraw sink() {
    return [this](std::span<const float> p, std::span<const float> t, std::span<const std::uint32_t> c) {
      EXPECT_EQ(p.size(), c.size() * 2);
      EXPECT_EQ(t.size(), c.size() * 2);
      vertexCounts.push_back(c.size());
      lastPositions.assign(p.begin(), p.end());
      lastTextureCoords.assign(t.begin(), t.end());
      lastColours.assign(c.begin(), c.end());
    };
  }
};

TEST(TriangleBatch, VertexUsableUpTo32768OnBothSides) {
  struct Case {
    double x, y;
    bool usable;
  };
  // The limit itself is still usable. NaN compares false with everything, so a test written as
  // "reject if beyond the limit" would let it through; the check has to ask whether the value lies
  // within.
  const Case cases[] = {
      {32768, 0, true},    {-32768, 0, true},    {0, 32768, true},    {0, -32768, true},
      {32768.5, 0, false}, {-32768.5, 0, false}, {0, 32768.5, false}, {0, -32768.5, false},
      {kNan, 0, false},    {0, kNan, false},     {kInf, 0, false},    {0, -kInf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const std::vector<double> vertex{c.x, c.y, 0, 0};
    EXPECT_EQ(TriangleSink::isVertexUsable(vertex, 0), c.usable);
    // One unusable corner, whichever, drops the whole fan triangle.
    for (int corner = 0; corner < 3; ++corner) {
      Polygon p = triangle(0, 0, 10, 0, 0, 10);
      // Corners are four doubles apart: corner 2 has its x at index 8 and its y at index 9. Some
      // usable values put all three corners on one line, such as (0, 0), (10, 0), (32768, 0), and
      // the batch still takes them: it does not look at area.
      p.vertices[corner * 4] = c.x;
      p.vertices[corner * 4 + 1] = c.y;
      GrowableTriangleBatch growable;
      growable.addFanTriangle(p.vertices, p.colours, 1, 2);
      EXPECT_EQ(growable.colours.size(), c.usable ? 3u : 0u);
      DrawLog log;
      FixedTriangleBatch fixed(log.sink());
      fixed.addFanTriangle(p.vertices, p.colours, 1, 2);
      EXPECT_EQ(fixed.vertexCount(), c.usable ? 3u : 0u);
      EXPECT_EQ(fixed.triangleCount(), c.usable ? 1 : 0);
    }
  }
}

TEST(TriangleBatch, GrowableBatchTakesFanCornersInOrderZeroIJ) {
  // A quad (0, 1, 2, 3); fan triangles (0, 1, 2) and (0, 2, 3).
  const std::vector<double> quad{0, 0, 0, 0, 10, 0, 1, 0, 10, 10, 1, 1, 0, 10, 0, 1};
  const std::vector<std::uint32_t> colours{0xFF0000A0u, 0xFF0000A1u, 0xFF0000A2u, 0xFF0000A3u};
  GrowableTriangleBatch batch;
  EXPECT_TRUE(batch.empty());
  batch.addFanTriangle(quad, colours, 1, 2);
  batch.addFanTriangle(quad, colours, 2, 3);
  EXPECT_FALSE(batch.empty());
  // No corners are shared in the output: the quad's 4 corners become 6 vertices, with corners 0
  // and 2 written twice.
  EXPECT_EQ(batch.positions, (std::vector<double>{0, 0, 10, 0, 10, 10, 0, 0, 10, 10, 0, 10}));
  EXPECT_EQ(batch.textureCoords, (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(batch.colours,
            (std::vector<std::uint32_t>{0xFF0000A0u, 0xFF0000A1u, 0xFF0000A2u, 0xFF0000A0u, 0xFF0000A2u, 0xFF0000A3u}));
}

TEST(TriangleBatch, BoundsOfEmptyAndOfOneTriangle) {
  GrowableTriangleBatch batch;
  // An empty batch has no box at all, rather than one of zero size at the origin.
  EXPECT_FALSE(batchBounds(batch));
  const Polygon p = triangle(5, -7, -3, 2, 12, 9);
  batch.addFanTriangle(p.vertices, p.colours, 1, 2);
  const auto box = batchBounds(batch);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->left, -3);
  EXPECT_EQ(box->top, -7);
  EXPECT_EQ(box->right, 12);
  EXPECT_EQ(box->bottom, 9);
}

TEST(TriangleBatch, FixedBatchFlushesBeforeItPasses60000Vertices) {
  DrawLog log;
  FixedTriangleBatch batch(log.sink());
  const Polygon p = triangle(1.25, 2.5, 3, 4, 5, 6);
  // 20,000 triangles × 3 corners = 60,000 vertices, the exact capacity.
  for (int t = 0; t < 20000; ++t) batch.addFanTriangle(p.vertices, p.colours, 1, 2);
  // Exactly full: nothing drawn yet.
  EXPECT_TRUE(log.vertexCounts.empty());
  EXPECT_EQ(batch.vertexCount(), 60000u);
  // Three more would make 60,003, so the full batch is drawn first and this triangle starts the
  // next one. A triangle is never split between two draws.
  batch.addFanTriangle(p.vertices, p.colours, 1, 2);
  ASSERT_EQ(log.vertexCounts, (std::vector<std::size_t>{60000}));
  EXPECT_EQ(batch.vertexCount(), 3u);
  batch.flush();
  EXPECT_EQ(log.vertexCounts, (std::vector<std::size_t>{60000, 3}));
  EXPECT_EQ(log.lastPositions, (std::vector<float>{1.25f, 2.5f, 3, 4, 5, 6}));
  EXPECT_EQ(log.lastTextureCoords, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
  EXPECT_EQ(log.lastColours, p.colours);
  // The life count runs on across flushes.
  EXPECT_EQ(batch.triangleCount(), 20001);
  // An empty batch draws nothing.
  batch.flush();
  EXPECT_EQ(log.vertexCounts.size(), 2u);
}

TEST(TriangleBatch, MeshTrianglesAreCopiedFromTheirFirstVertexAndShareTheLimit) {
  DrawLog log;
  FixedTriangleBatch batch(log.sink());
  // Two mesh triangles; the second starts at vertex 3.
  const std::vector<float> screen{0, 0, 1, 1, 2, 2, 10, 11, 12, 13, 14, 15};
  const std::vector<float> uv{0, 0, 0, 0, 0, 0, 0.5f, 0.25f, 0.75f, 1, 0, 0.125f};
  const std::vector<std::uint32_t> colours{1, 2, 3, 4, 5, 6};
  // The last argument is a vertex index, not a triangle number: 3 means floats 6 to 11 of `screen`
  // and `uv`, and colours 3 to 5.
  batch.addMeshTriangle(screen, uv, colours, 3);
  batch.flush();
  EXPECT_EQ(log.lastPositions, (std::vector<float>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(log.lastTextureCoords, (std::vector<float>{0.5f, 0.25f, 0.75f, 1, 0, 0.125f}));
  EXPECT_EQ(log.lastColours, (std::vector<std::uint32_t>{4, 5, 6}));
  // 20,001 triangles are 60,003 vertices: one full draw on the way and 3 left for the flush. With
  // the triangle drawn before, the running count reaches 20,002.
  for (int t = 0; t < 20001; ++t) batch.addMeshTriangle(screen, uv, colours, 0);
  batch.flush();
  EXPECT_EQ(log.vertexCounts, (std::vector<std::size_t>{3, 60000, 3}));
  EXPECT_EQ(batch.triangleCount(), 20002);
}

TEST(TriangleBatch, IndexPrefixViewsWithoutCopyingAndRejectsTooMany) {
  const std::vector<std::uint16_t> indices{4, 5, 6, 7};
  const auto prefix = indexPrefix(indices, 3);
  // The same address shows that the prefix is a view, so it is valid only as long as `indices`
  // lives and is not reallocated.
  EXPECT_EQ(prefix.data(), indices.data());
  EXPECT_EQ(prefix.size(), 3u);
  EXPECT_EQ(indexPrefix(indices, 4).size(), 4u);
  EXPECT_TRUE(indexPrefix(indices, 0).empty());
  // Asking for more than there is throws instead of giving a view past the end; the full length of
  // 4 is still allowed.
  EXPECT_THROW(indexPrefix(indices, 5), std::out_of_range);
}

}  // namespace
}  // namespace orvane::viewfinder
