#include "viewfinder/models/core/mesh_placement.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

// WGS-84 at the equator: a degree of longitude is a / (180 / π) metres, a
// degree of latitude the meridian radius a (1 − e²) / (180 / π).
constexpr double kMetresPerLongitudeDegree = 6378137.0 * 3.14159265358979323846 / 180;
constexpr double kMetresPerLatitudeDegree = 6335439.327 * 3.14159265358979323846 / 180;

common::MeshModel modelWith(std::vector<double> vertices) {
  common::MeshModel model;
  model.vertices = std::move(vertices);
  return model;
}

TEST(MeshPlacement, VerticesTurnWithTheRotationAboutTheAnchor) {
  // 100 m along the model's +x (east) and +y (north), 5 m up.
  const common::MeshModel model = modelWith({100000, 0, 5000, 0, 100000, 0});
  struct Case {
    double rotation;
    double eastOfX, northOfX, eastOfY, northOfY;
  };
  const Case cases[] = {
      {0, 100, 0, 0, 100},
      {90, 0, -100, 100, 0},
      {-90, 0, 100, -100, 0},
      {180, -100, 0, 0, -100},
  };
  for (const Case& c : cases) {
    const PlacedMesh mesh = placeMesh(
        model, {.anchorLatitude = 0, .anchorLongitude = 0, .rotationDegrees = c.rotation, .baseAltitude = 200});
    ASSERT_EQ(mesh.latitudes.size(), 2u);
    EXPECT_NEAR(mesh.longitudes[0] * kMetresPerLongitudeDegree, c.eastOfX, 0.01) << c.rotation;
    EXPECT_NEAR(mesh.latitudes[0] * kMetresPerLatitudeDegree, c.northOfX, 0.01) << c.rotation;
    EXPECT_NEAR(mesh.longitudes[1] * kMetresPerLongitudeDegree, c.eastOfY, 0.01) << c.rotation;
    EXPECT_NEAR(mesh.latitudes[1] * kMetresPerLatitudeDegree, c.northOfY, 0.01) << c.rotation;
    EXPECT_EQ(mesh.altitudes[0], 205.0f);
    EXPECT_EQ(mesh.altitudes[1], 200.0f);
  }
}

TEST(MeshPlacement, AVertexAtTheOriginStandsAtTheAnchor) {
  const PlacedMesh mesh =
      placeMesh(modelWith({0, 0, -1500}), {.anchorLatitude = -33.5, .anchorLongitude = 151.25, .baseAltitude = 10});
  EXPECT_EQ(mesh.latitudes, std::vector<double>{-33.5});
  EXPECT_EQ(mesh.longitudes, std::vector<double>{151.25});
  EXPECT_EQ(mesh.altitudes, std::vector<float>{8.5f});
  EXPECT_EQ(mesh.anchorLatitude, -33.5);
  EXPECT_EQ(mesh.anchorLongitude, 151.25);
  EXPECT_EQ(mesh.baseAltitude, 10);
}

TEST(MeshPlacement, FacesAreFannedWithTheirMaterialsAndLinesSplitIntoEdges) {
  common::MeshModel model = modelWith({0, 0, 0, 1000, 0, 0, 1000, 1000, 0, 0, 1000, 0});
  model.faces = {{0, 1, 2, 3}, {0, 1, 9}, {2, 3, 0}};
  model.faceMaterials = {"brick", "brick", "unknown"};
  model.materials = {{"brick", 0xFF884422u}};
  model.lines = {{0, 1, 2}, {3, -1}};
  const PlacedMesh mesh = placeMesh(model, {});
  ASSERT_EQ(mesh.faces.size(), 3u);
  EXPECT_EQ((std::array{mesh.faces[0].a, mesh.faces[0].b, mesh.faces[0].c}), (std::array{0, 1, 2}));
  EXPECT_EQ((std::array{mesh.faces[1].a, mesh.faces[1].b, mesh.faces[1].c}), (std::array{0, 2, 3}));
  EXPECT_EQ(mesh.faces[0].colour, 0xFF884422u);
  EXPECT_EQ(mesh.faces[1].colour, 0xFF884422u);
  EXPECT_EQ(mesh.faces[2].colour, 0xFFFFFFFFu);
  for (const MeshFace& face : mesh.faces) {
    EXPECT_EQ(face.uvIndex, -1);
    EXPECT_EQ(face.refractionIndex, 1.5f);
    EXPECT_EQ(face.specularColour, 0u);
  }
  EXPECT_FALSE(mesh.uvs);
  ASSERT_EQ(mesh.edges.size(), 2u);
  EXPECT_EQ(mesh.edges[1].a, 1);
  EXPECT_EQ(mesh.edges[1].b, 2);
}

TEST(MeshPlacement, TheBaseAltitudeAddsTheGroundUnlessMeasuredFromSeaLevel) {
  EXPECT_EQ(placedBaseAltitude(2500, false, 431.5), 434.0);
  EXPECT_EQ(placedBaseAltitude(2500, true, 431.5), 2.5);
  EXPECT_EQ(placedBaseAltitude(2500, false, std::nullopt), 2.5);
}

}  // namespace
}  // namespace orvane::viewfinder
