#include "viewfinder/models/mesh_model_instance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr MeshEye kEye{501.7, 46.0, 7.0};

std::uint32_t argb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// A mesh of vertices at (north, east) metres from the camera and altitudes,
// anchored at the first vertex.
PlacedMesh meshAt(const std::vector<std::array<double, 3>>& northEastUp) {
  PlacedMesh mesh;
  for (const auto& [north, east, up] : northEastUp) {
    const common::GeoPoint p =
        common::destinationPoint({kEye.latitude, kEye.longitude}, std::hypot(north, east),
                                 std::fmod(std::atan2(east, north) * 180 / std::numbers::pi + 360, 360));
    mesh.latitudes.push_back(p.latitude);
    mesh.longitudes.push_back(p.longitude);
    mesh.altitudes.push_back(static_cast<float>(up));
  }
  mesh.anchorLatitude = mesh.latitudes.front();
  mesh.anchorLongitude = mesh.longitudes.front();
  mesh.baseAltitude = mesh.altitudes.front();
  return mesh;
}

// A flat triangle, counter-clockwise seen from above, around (north, east).
void addFlatTriangle(std::vector<std::array<double, 3>>& points, double north, double east, double up) {
  points.push_back({north, east, up});
  points.push_back({north, east + 5, up});
  points.push_back({north + 5, east, up});
}

TEST(MeshModelInstance, NothingWithoutVerticesOrWithoutFacesAndEdges) {
  EXPECT_FALSE(buildMeshModelInstance(PlacedMesh{}, kEye, neutralSceneLighting, {}));
  EXPECT_FALSE(buildMeshModelInstance(meshAt({{100, 0, 500}, {100, 5, 500}}), kEye, neutralSceneLighting, {}));
}

TEST(MeshModelInstance, EdgesAloneGiveLitLinesAndNoFaces) {
  PlacedMesh mesh = meshAt({{100, 0, 500}, {100, 5, 500}});
  mesh.edges = {{0, 1, argb(100, 100, 100)}, {0, 7, argb(100, 100, 100)}};
  const std::shared_ptr<ModelInstance> model = buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {});
  ASSERT_TRUE(model);
  EXPECT_EQ(model->triangleCount(), 0);
  ASSERT_EQ(model->linePositions.size(), 12u);
  // The bad index gives the origin.
  EXPECT_EQ(std::vector<double>(model->linePositions.begin() + 9, model->linePositions.end()),
            (std::vector<double>{0, 0, 0}));
  EXPECT_NEAR(model->linePositions[1], 100, 0.5);
  // Lit half towards the light and half up (d 0.5, w 0.75), then × 0.55:
  // red 100 · (0.5 + 0.88 · (0.75 · 0.72 + 0.25 · 0.84)) = 116 → 64, green
  // 121.72 → 122 → 67, blue 130.96 → 131 → 72.
  EXPECT_EQ(model->litLineColours, (std::vector<std::uint32_t>(2, argb(64, 67, 72))));
  EXPECT_EQ(model->lineColours, (std::vector<std::uint32_t>(2, argb(100, 100, 100))));
}

TEST(MeshModelInstance, FacesFarToNearWithBadCornersAtTheOrigin) {
  std::vector<std::array<double, 3>> points;
  addFlatTriangle(points, 50, 0, 490);
  addFlatTriangle(points, 300, 0, 490);
  PlacedMesh mesh = meshAt(points);
  mesh.faces = {{.a = 0, .b = 1, .c = 2, .colour = argb(100, 100, 100)},
                {.a = 3, .b = 4, .c = 5, .colour = argb(100, 100, 100)},
                {.a = 0, .b = 1, .c = -1, .colour = argb(1, 2, 3)}};
  const std::shared_ptr<ModelInstance> model = buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {});
  ASSERT_TRUE(model);
  ASSERT_EQ(model->triangleCount(), 3);
  // Keys s² / h: the face with a corner at the origin (mean about 17 m out
  // and 175 m below the eye: (17² + 175²)² / 17² ≈ 3.4e6) comes first, then
  // the 300 m face (≈ 300²), then the 50 m one.
  EXPECT_EQ(model->baseColours[0], argb(1, 2, 3));
  EXPECT_EQ(std::vector<double>(model->vertices.begin() + 6, model->vertices.begin() + 9),
            (std::vector<double>{0, 0, 0}));
  EXPECT_NEAR(model->vertices[10], 300, 1);
  EXPECT_NEAR(model->vertices[19], 50, 1);
  // Flat faces facing up: 100 · (0.82 + 0.88 · sky tint).
  for (int k = 3; k < 9; ++k) EXPECT_EQ(model->colours[k], argb(145, 154, 170));
  EXPECT_TRUE(model->specularColours.empty());
  EXPECT_NEAR(model->distance, 50, 0.5);
  EXPECT_NEAR(model->bearing, 0.1, 0.2);
  EXPECT_EQ(model->anchorAltitude, 490);
}

TEST(MeshModelInstance, FarKeyUsesTheSquaredDistanceAloneStraightAboveTheEye) {
  // h = 2.5e-7 below 1e-6: s; h = 1e-6: s² / h.
  EXPECT_DOUBLE_EQ(faceFarKey(0.0005, 0, 10, 0), 100 + 2.5e-7);
  EXPECT_DOUBLE_EQ(faceFarKey(0.001, 0, 10, 0), (100 + 1e-6) * (100 + 1e-6) / 1e-6);
  // Of two faces straight above, the higher one is farther.
  EXPECT_GT(faceFarKey(0, 0, 30, 1.7), faceFarKey(0, 0, 20, 1.7));
}

TEST(MeshModelInstance, TextureOnlyWithBothAnImageAndTextureValues) {
  std::vector<std::array<double, 3>> points;
  addFlatTriangle(points, 50, 0, 490);
  PlacedMesh mesh = meshAt(points);
  mesh.faces = {{.a = 0, .b = 1, .c = 2, .uvIndex = 0},
                {.a = 0, .b = 2, .c = 1, .uvIndex = -1},
                {.a = 0, .b = 1, .c = 2, .uvIndex = 1}};
  QImage image(64, 32, QImage::Format_ARGB32);
  image.fill(Qt::white);

  MeshInstanceOptions textured{.texture = image};
  EXPECT_FALSE(buildMeshModelInstance(mesh, kEye, neutralSceneLighting, textured)->texture);  // no uvs
  mesh.uvs = std::vector<float>{0.25f, 0.5f, 1, 0, 0, 1};
  EXPECT_FALSE(buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {})->texture);  // no image

  const std::shared_ptr<ModelInstance> model = buildMeshModelInstance(mesh, kEye, neutralSceneLighting, textured);
  ASSERT_TRUE(model->texture);
  ASSERT_EQ(model->textureCoordinates.size(), 18u);
  // The three faces keep their order here only by key; find each by its
  // first corner's u.
  std::vector<std::vector<double>> byFace;
  for (int f = 0; f < 3; ++f) {
    byFace.emplace_back(model->textureCoordinates.begin() + f * 6, model->textureCoordinates.begin() + f * 6 + 6);
  }
  const std::vector<double> mapped{0.25, 0.5, 1, 1, 0, 0};  // v turned to count from the top
  const std::vector<double> none(6, 0);
  int mappedCount = 0, noneCount = 0;
  for (const auto& uv : byFace) {
    mappedCount += uv == mapped;
    noneCount += uv == none;
  }
  // Face 0 is mapped; uvIndex −1 and uvIndex 1 (values 6 … 11 missing) get (0, 0).
  EXPECT_EQ(mappedCount, 1);
  EXPECT_EQ(noneCount, 2);
}

TEST(MeshModelInstance, OneShinyFaceGivesShinyValuesForEveryFace) {
  std::vector<std::array<double, 3>> points;
  addFlatTriangle(points, 50, 0, 490);
  addFlatTriangle(points, 300, 0, 490);
  PlacedMesh mesh = meshAt(points);
  mesh.faces = {{.a = 0,
                 .b = 1,
                 .c = 2,
                 .colour = argb(100, 100, 100),
                 .specularColour = 0xFFFFFFFFu,
                 .shininess = 40,
                 .refractionIndex = 1.7f},
                {.a = 3, .b = 4, .c = 5, .colour = argb(100, 100, 100), .specularColour = 0xFFFFFFFFu}};
  const std::shared_ptr<ModelInstance> model = buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {});
  ASSERT_TRUE(model);
  // Far (the 300 m face, no shininess) first.
  EXPECT_EQ(model->specularColours, (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu}));
  EXPECT_EQ(model->shininess, (std::vector<float>{0, 40}));
  EXPECT_EQ(model->refractionIndices, (std::vector<float>{1.5f, 1.7f}));
  // The face without shininess keeps its plain lit colour; the shiny one
  // gains a reflection.
  EXPECT_EQ(model->colours[0], argb(145, 154, 170));
  EXPECT_NE(model->colours[3], argb(145, 154, 170));

  // Without any shiny face there are no shiny values.
  mesh.faces[0].shininess = 0;
  EXPECT_TRUE(buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {})->specularColours.empty());
}

TEST(MeshModelInstance, AnchorDueWestHasBearingThreeQuarterTurn) {
  PlacedMesh mesh = meshAt({{0, -200, 500}, {0, -195, 500}});
  mesh.edges = {{0, 1}};
  const std::shared_ptr<ModelInstance> model = buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {});
  ASSERT_TRUE(model);
  EXPECT_NEAR(model->bearing, 3 * std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(model->distance, 200, 0.5);
}

TEST(MeshModelInstance, RelightFollowsTheLightingAndSkipsAnUnchangedOne) {
  std::vector<std::array<double, 3>> points;
  addFlatTriangle(points, 50, 0, 490);
  PlacedMesh mesh = meshAt(points);
  mesh.faces = {{.a = 0, .b = 1, .c = 2, .colour = argb(100, 100, 100)}};
  const std::shared_ptr<ModelInstance> unlit =
      buildMeshModelInstance(mesh, kEye, neutralSceneLighting, {.relight = false, .opacity = 0.5});
  ASSERT_TRUE(unlit);
  EXPECT_EQ(unlit->colours, (std::vector<std::uint32_t>(3, argb(100, 100, 100))));
  EXPECT_EQ(unlit->opacity, 0.5);

  relightModelInstance(*unlit, neutralSceneLighting);
  EXPECT_EQ(unlit->colours[0], argb(145, 154, 170));
  // The same 17 values again: nothing is recomputed.
  unlit->baseColours[0] = argb(0, 0, 0);
  relightModelInstance(*unlit, neutralSceneLighting);
  EXPECT_EQ(unlit->colours[0], argb(145, 154, 170));
  SceneLighting dark = neutralSceneLighting;
  dark.intensity = 0.5;
  relightModelInstance(*unlit, dark);
  EXPECT_EQ(unlit->colours[0], argb(0, 0, 0));
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

TEST(MeshModelInstance, ItsOwnFacesShadeEachOtherWhenTheLightCastsShadows) {
  // A floor plate at 490 m under a roof plate at 493 m, 100 m north.
  std::vector<std::array<double, 3>> points{{98, -2, 490}, {98, 2, 490}, {102, 2, 490}, {102, -2, 490},
                                            {97, -3, 493}, {97, 3, 493}, {103, 3, 493}, {103, -3, 493}};
  PlacedMesh mesh = meshAt(points);
  const std::uint32_t grey = argb(100, 100, 100);
  mesh.faces = {{.a = 0, .b = 1, .c = 2, .colour = grey},
                {.a = 0, .b = 2, .c = 3, .colour = grey},
                {.a = 4, .b = 5, .c = 6, .colour = grey},
                {.a = 4, .b = 6, .c = 7, .colour = grey}};
  SceneLighting overhead = neutralSceneLighting;
  overhead.lightEast = 0, overhead.lightNorth = 0, overhead.lightUp = 1;
  overhead.shadowStrength = 0.5;
  // Lit: 100 · (1 + 0.88 · sky tint) = (163, 172, 188); shaded, the ambient
  // alone: (63, 72, 88).
  const std::uint32_t lit = argb(163, 172, 188), shaded = argb(63, 72, 88);
  const auto floorAndRoof = [&](const ModelInstance& model) {
    int floors = 0, roofs = 0;
    for (int f = 0; f < 4; ++f) {
      const bool roof = model.vertices[f * 9 + 2] > 492;
      const std::uint32_t colour = model.colours[f * 3];
      if (roof ? colour == lit : colour == shaded) ++(roof ? roofs : floors);
    }
    return std::pair{floors, roofs};
  };
  std::shared_ptr<ModelInstance> model = buildMeshModelInstance(mesh, kEye, overhead, {});
  ASSERT_TRUE(model);
  EXPECT_EQ(floorAndRoof(*model), (std::pair{2, 2}));

  // At a shadow strength of 0.01 the faces do not shade each other.
  overhead.shadowStrength = 0.01;
  relightModelInstance(*model, overhead);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(model->colours[f * 3], lit);
  overhead.shadowStrength = 0.011;
  relightModelInstance(*model, overhead);
  EXPECT_EQ(floorAndRoof(*model), (std::pair{2, 2}));
  // Nor do those of a model set not to, or of an OpenStreetMap building.
  model = buildMeshModelInstance(mesh, kEye, overhead, {.relight = false});
  model->selfShadowing = false;
  relightModelInstance(*model, overhead);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(model->colours[f * 3], lit);
  model = buildMeshModelInstance(mesh, kEye, overhead, {.relight = false});
  model->kind = BuildingSource::osm;
  relightModelInstance(*model, overhead);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(model->colours[f * 3], lit);
}

}  // namespace
}  // namespace orvane::viewfinder
