#include <gtest/gtest.h>

#include "viewfinder/models/core/face_areas.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/models/model_triangle_drawing.h"

namespace orvane::viewfinder {
namespace {

TEST(ModelFaceCulling, SquaredAreasOfFaces) {
  // Legs 35 m and 20 m: 350 m², squared 122500; one in a tilted plane.
  const std::vector<double> vertices{0, 0, 0, 35, 0, 0, 0, 20, 0,   // flat
                                     0, 0, 0, 0,  3, 4, 2, 0,  0};  // legs 5 and 2 at right angles
  EXPECT_EQ(faceSquaredAreas(vertices), (std::vector<float>{122500, 25}));
  EXPECT_TRUE(hasLargeFace(std::vector<float>{25, 122500}));
  EXPECT_FALSE(hasLargeFace(std::vector<float>{25, 122499.99f}));
  EXPECT_FALSE(hasLargeFace({}));
}

TEST(ModelFaceCulling, LargeFacesCullOnlyBackFacesOf350SquareMetres) {
  // A triangle 10 m ahead and its reverse: one faces the eye, one away.
  const CameraPoint a{0, 0, 10}, b{1, 0, 10}, c{0, 1, 10};
  const bool abcFront = keepsModelFace(BuildingBackfaceCullMode::backFaces, a, b, c, 0);
  const auto keeps = [&](BuildingBackfaceCullMode mode, bool front, double area) {
    return front == abcFront ? keepsModelFace(mode, a, b, c, area) : keepsModelFace(mode, a, c, b, area);
  };
  EXPECT_NE(keepsModelFace(BuildingBackfaceCullMode::backFaces, a, c, b, 0), abcFront);
  struct Row {
    BuildingBackfaceCullMode mode;
    bool front;
    double area;
    bool kept;
  };
  const Row rows[] = {
      {BuildingBackfaceCullMode::none, false, 1e9, true},
      {BuildingBackfaceCullMode::backFaces, false, 1, false},
      {BuildingBackfaceCullMode::backFaces, true, 1e9, true},
      {BuildingBackfaceCullMode::largeFaces, false, 122500, false},
      {BuildingBackfaceCullMode::largeFaces, false, 122499.9, true},
      {BuildingBackfaceCullMode::largeFaces, true, 1e9, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(keeps(row.mode, row.front, row.area), row.kept)
        << static_cast<int>(row.mode) << " " << row.front << " " << row.area;
  }
}

TEST(ModelFaceCulling, AModelKnowsItsFaceAreasOnceFinished) {
  ModelInstance model;
  model.cullMode = BuildingBackfaceCullMode::largeFaces;
  model.vertices = {0, 0, 0, 35, 0, 0, 0, 20, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0};
  const std::shared_ptr<ModelInstance> finished = finishModel(model);
  EXPECT_TRUE(finished->largeFace);
  ASSERT_EQ(finished->squaredAreas.size(), 2u);
  EXPECT_EQ(finished->squaredAreas[0], 122500);

  // Seen from behind, the large face is culled and the small one kept.
  const CameraPoint a{0, 0, 10}, b{1, 0, 10}, c{0, 1, 10};
  const bool abcFront = keepsModelFace(BuildingBackfaceCullMode::backFaces, a, b, c, 0);
  const CameraPoint& second = abcFront ? c : b;
  const CameraPoint& third = abcFront ? b : c;
  EXPECT_FALSE(keepsModelFace(*finished, 0, a, second, third));
  EXPECT_TRUE(keepsModelFace(*finished, 1, a, second, third));
  // A face the model has no area for counts as large.
  EXPECT_FALSE(keepsModelFace(*finished, 7, a, second, third));

  // No face of 350 m²: nothing is culled.
  model.vertices.resize(9);
  model.vertices[3] = 34;
  const std::shared_ptr<ModelInstance> small = finishModel(model);
  EXPECT_FALSE(small->largeFace);
  EXPECT_TRUE(keepsModelFace(*small, 0, a, second, third));
}

}  // namespace
}  // namespace orvane::viewfinder
