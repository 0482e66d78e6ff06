/*
 * Checks how a mesh in millimetres is turned, scaled and set down at a geographic anchor, and how
 * its polygons and lines become triangles and edges. Placement is checked by converting the
 * resulting latitudes and longitudes back to metres from the anchor. The fallback box and the
 * scaling work on the mesh before it is placed, so their tests compare plain vertices.
 */
#include "viewfinder/models/core/mesh_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kLatitude = -33.9;
constexpr double kLongitude = 151.2;

// Metres north and east of the anchor, on the flat frame near it.
std::pair<double, double> offset(const PlacedMesh& mesh, std::size_t vertex) {
  // Fixed metres per degree are only approximate, hence the tolerance of 0.05 m in the comparisons
  // that use this.
  const double north = (mesh.latitudes[vertex] - kLatitude) * 110922;  // near 34 S
  const double east = (mesh.longitudes[vertex] - kLongitude) * 111320 * std::cos(kLatitude * M_PI / 180);
  return {north, east};
}

TEST(MeshPlacementTest, VerticesTurnWithTheRotationAndStandOnTheBase) {
  common::MeshModel mesh;
  // 10 m east, 10 m north, 5 m up (millimetres).
  mesh.vertices = {10000, 0, 0, 0, 10000, 5000, 0, 0, 0};
  mesh.faces = {{0, 1, 2}};
  struct Case {
    double rotation;
    double north0, east0, north1, east1;
  };
  // Rotation is clockwise seen from above: y points along the bearing `rotation` and x along
  // `rotation` + 90. At 90 the x vertex therefore lies 10 m south and the y vertex 10 m east.
  for (const Case& c :
       std::vector<Case>{{0, 0, 10, 10, 0}, {90, -10, 0, 0, 10}, {-90, 10, 0, 0, -10}, {180, 0, -10, -10, 0}}) {
    const PlacedMesh placed = placeMesh(mesh, kLatitude, kLongitude, 120.5, c.rotation);
    const auto [n0, e0] = offset(placed, 0);
    const auto [n1, e1] = offset(placed, 1);
    EXPECT_NEAR(n0, c.north0, 0.05) << c.rotation;
    EXPECT_NEAR(e0, c.east0, 0.05) << c.rotation;
    EXPECT_NEAR(n1, c.north1, 0.05) << c.rotation;
    EXPECT_NEAR(e1, c.east1, 0.05) << c.rotation;
    // Exact against the geodesic it is built from.
    const common::GeoPoint along = common::destinationPoint({kLatitude, kLongitude}, 10, c.rotation + 90);
    EXPECT_DOUBLE_EQ(placed.latitudes[0], along.latitude);
    EXPECT_FLOAT_EQ(placed.altitudes[1], 125.5f);
    EXPECT_DOUBLE_EQ(placed.latitudes[2], kLatitude);  // the origin stays at the anchor
  }
}

TEST(MeshPlacementTest, PolygonsBecomeFansAndBadIndicesAreLeftOut) {
  common::MeshModel mesh;
  mesh.vertices = {0, 0, 0, 1000, 0, 0, 1000, 1000, 0, 0, 1000, 0, 0, 0, 1000};
  // The quad becomes the fan 0-1-2 and 0-2-3. The second face names vertex 9 of only five, and the
  // third has too few corners for a triangle, so neither adds anything.
  mesh.faces = {{0, 1, 2, 3}, {0, 1, 9}, {0, 4}};
  mesh.faceMaterials = {"red"};
  mesh.materials["red"] = 0xFFFF0000u;
  // A line of three points gives two edges; the one to vertex 7 is left out, as that vertex does
  // not exist.
  mesh.lines = {{0, 1, 2}, {3, 7}};
  const PlacedMesh placed = placeMesh(mesh, kLatitude, kLongitude, 0, 0);
  ASSERT_EQ(placed.faces.size(), 2u);
  EXPECT_EQ(placed.faces[0].a, 0);
  EXPECT_EQ(placed.faces[0].b, 1);
  EXPECT_EQ(placed.faces[1].b, 2);
  EXPECT_EQ(placed.faces[1].c, 3);
  EXPECT_EQ(placed.faces[0].colour, 0xFFFF0000u);
  ASSERT_EQ(placed.edges.size(), 2u);
}

TEST(MeshPlacementTest, FallbackBoxIsTenMetresWhereADimensionIsMissing) {
  EXPECT_FALSE(fallbackModelBox(0, 0));
  EXPECT_FALSE(fallbackModelBox(-5, 0));
  struct Case {
    double width, height, x, z;
  };
  // The expected x is half the width, since the box is centred: a missing width of 10000 gives
  // 5000.
  for (const Case& c : std::vector<Case>{{4000, 0, 2000, 10000}, {0, 3000, 5000, 3000}, {6000, 2000, 3000, 2000}}) {
    const std::optional<common::MeshModel> box = fallbackModelBox(c.width, c.height);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->vertices, (std::vector<double>{-c.x, 0, 0, c.x, 0, 0, c.x, 0, c.z, -c.x, 0, c.z}));
    ASSERT_EQ(box->faces.size(), 2u);
    EXPECT_EQ(box->materials.at(box->faceMaterials[0]), 0x80BEB9AEu);
  }
}

TEST(MeshPlacementTest, ScaledToTheMarkersSize) {
  common::MeshModel mesh;
  mesh.vertices = {0, 0, 0, 2000, 1000, 4000};
  const common::MeshModel scaled = scaleMeshToSize(mesh, 8000, 6000);
  // The first size is the height and the second the width: z grows by 8000 / 4000 = 2, while x and
  // y share the factor 6000 / 2000 = 3.
  EXPECT_EQ(scaled.vertices, (std::vector<double>{0, 0, 0, 6000, 3000, 8000}));
  // A missing target or extent keeps that factor at 1.
  EXPECT_EQ(scaleMeshToSize(mesh, 0, 4000).vertices, (std::vector<double>{0, 0, 0, 4000, 2000, 4000}));
  // Both sizes equal the mesh's own extents, so the factors are 1 and the vertices come back
  // unchanged.
  EXPECT_EQ(scaleMeshToSize(mesh, 4000, 2000000.0 / 1000).vertices, mesh.vertices);
}

}  // namespace
}  // namespace orvane::viewfinder
