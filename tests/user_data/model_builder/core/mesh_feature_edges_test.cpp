#include "user_data/model_builder/core/mesh_feature_edges.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace orvane::user_data {
namespace {

PreviewTriangles triangles(std::vector<double> vertices, std::vector<std::array<int, 3>> faces) {
  PreviewTriangles mesh;
  mesh.vertices = std::move(vertices);
  for (const auto& [a, b, c] : faces) mesh.faces.push_back({a, b, c, kDefaultPreviewFaceColour, 0});
  mesh.sourceFaceCount = mesh.faces.size();
  return mesh;
}

// Two triangles sharing the edge (0,0,0)-(1000,0,0): one flat in z = 0, the
// other turned up about that edge by `degrees`.
PreviewTriangles folded(double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return triangles({0, 0, 0, 1000, 0, 0, 500, -1000, 0, 500, 1000 * std::cos(a), 1000 * std::sin(a)},
                   {{0, 1, 2}, {1, 0, 3}});
}

TEST(MeshFeatureEdgesTest, BoundaryAndFlatEdges) {
  EXPECT_EQ(computeFeatureEdgeMask(triangles({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}})), (FeatureEdgeMask{1, 1, 1}));
  // A flat square: the diagonal (slot 2 of the first face, slot 0 of the second) is ordinary.
  const PreviewTriangles square = triangles({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2}, {0, 2, 3}});
  EXPECT_EQ(computeFeatureEdgeMask(square), (FeatureEdgeMask{1, 1, 0, 0, 1, 1}));
  EXPECT_TRUE(computeFeatureEdgeMask(PreviewTriangles{}).empty());
}

TEST(MeshFeatureEdgesTest, AFoldOfThreeDegreesIsACreaseAndOneDegreeIsNot) {
  EXPECT_EQ(computeFeatureEdgeMask(folded(3)), (FeatureEdgeMask{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(computeFeatureEdgeMask(folded(1)), (FeatureEdgeMask{0, 1, 1, 0, 1, 1}));
}

TEST(MeshFeatureEdgesTest, PositionsAreJoinedByTheirExactCoordinates) {
  // Each face carries its own vertices: still one flat square.
  const PreviewTriangles split =
      triangles({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2}, {3, 4, 5}});
  EXPECT_EQ(computeFeatureEdgeMask(split), (FeatureEdgeMask{1, 1, 0, 0, 1, 1}));
  // A corner at negative zero is another position: the diagonal becomes two boundary edges.
  const PreviewTriangles signedZero =
      triangles({0, 0, 0, 1, 0, 0, 1, 1, 0, -0.0, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2}, {3, 4, 5}});
  EXPECT_EQ(computeFeatureEdgeMask(signedZero), (FeatureEdgeMask{1, 1, 1, 1, 1, 1}));
}

TEST(MeshFeatureEdgesTest, DegenerateAndManyFacedEdges) {
  // A zero-area face on the square's diagonal keeps a zero normal: the diagonal becomes a feature edge.
  const PreviewTriangles degenerate =
      triangles({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0.5, 0}, {{0, 1, 2}, {0, 2, 3}, {0, 2, 4}});
  const FeatureEdgeMask mask = computeFeatureEdgeMask(degenerate);
  EXPECT_EQ(mask[2 * 3 + 0], 1) << "the degenerate face's edge on the diagonal";
  EXPECT_EQ(mask[2], 1) << "and the square's two slots on it";
  EXPECT_EQ(mask[3], 1);
  // Three faces on one edge: two coplanar, one folded by 10 degrees: a crease.
  PreviewTriangles fan = folded(10);
  fan.vertices.insert(fan.vertices.end(), {500, 1000, 0});
  fan.faces.push_back({1, 0, 4, kDefaultPreviewFaceColour, 2});
  const FeatureEdgeMask fanMask = computeFeatureEdgeMask(fan);
  EXPECT_EQ(fanMask[0], 1);
  EXPECT_EQ(fanMask[3], 1);
  EXPECT_EQ(fanMask[6], 1);
}

TEST(MeshFeatureEdgesTest, TheMaskIsKeptPerMeshObject) {
  auto mesh = std::make_shared<const PreviewTriangles>(folded(3));
  const auto first = featureEdgeMask(mesh);
  EXPECT_EQ(featureEdgeMask(mesh), first) << "the same mask object, not a recomputation";
  auto other = std::make_shared<const PreviewTriangles>(folded(1));
  EXPECT_NE(featureEdgeMask(other), first);
  EXPECT_EQ(*featureEdgeMask(other), (FeatureEdgeMask{0, 1, 1, 0, 1, 1}));
  // A new mesh (even at a reused address) gets its own mask.
  mesh.reset();
  auto next = std::make_shared<const PreviewTriangles>(folded(1));
  EXPECT_EQ(*featureEdgeMask(next), (FeatureEdgeMask{0, 1, 1, 0, 1, 1}));
}

TEST(MeshFeatureEdgesTest, PolygonFacesAreCutIntoFans) {
  common::MeshModel quad;
  quad.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  quad.faces = {{0, 1, 2, 3}, {0, 1, 9}, {0, 1}};
  const PreviewTriangles fan = previewTrianglesOf(quad);
  ASSERT_EQ(fan.faces.size(), 2u) << "a face naming a missing vertex and a two-vertex face are left out";
  EXPECT_EQ(fan.sourceFaceCount, 3u);
  EXPECT_EQ(fan.faces[1].i1, 2);
  EXPECT_EQ(fan.faces[1].i2, 3);
  EXPECT_EQ(fan.faces[1].sourceFace, 0);
  EXPECT_EQ(computeFeatureEdgeMask(fan), (FeatureEdgeMask{1, 1, 0, 0, 1, 1}));
}

}  // namespace
}  // namespace orvane::user_data
