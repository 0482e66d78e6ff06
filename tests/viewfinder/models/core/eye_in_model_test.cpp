#include "viewfinder/models/core/eye_in_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

using Corner = ScenePoint;

void addTriangle(std::vector<double>& out, Corner a, Corner b, Corner c) {
  for (const Corner& k : {a, b, c}) out.insert(out.end(), {k.east, k.north, k.up});
}

// A quad a-b-c-d, counter-clockwise seen from the side its normal points to,
// as two triangles split along a-c.
void addQuad(std::vector<double>& out, Corner a, Corner b, Corner c, Corner d) {
  addTriangle(out, a, b, c);
  addTriangle(out, a, c, d);
}

// The unit cube [0,1]^3 with its faces pointing outward; `leaveOut` names
// faces to omit ("top", "north", "east", ...), `inward` flips every face.
std::vector<double> unitCube(const std::string& leaveOut = "", bool inward = false) {
  std::vector<double> v;
  const auto face = [&](const char* name, Corner a, Corner b, Corner c, Corner d) {
    if (leaveOut.find(name) != std::string::npos) return;
    if (inward) addQuad(v, a, d, c, b);
    else addQuad(v, a, b, c, d);
  };
  face("bottom", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  face("top", {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1});
  face("south", {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});
  face("north", {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0});
  face("west", {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0});
  face("east", {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1});
  return v;
}

ModelShape shapeOf(const std::vector<double>& v) { return {v, {0.5, 0.5, 0.5}, std::sqrt(3.0) / 2}; }

TEST(UpwardCrossings, CountsTheFacesAboveAndHowTheNearestWinds) {
  const std::vector<double> cube = unitCube();
  struct Case {
    const char* name;
    ScenePoint point;
    int count;
    bool nearestCounterClockwise;
  };
  const Case cases[] = {
      {"inside: the top face, pointing up", {0.3, 0.6, 0.5}, 1, true},
      {"below: the bottom face first, pointing down", {0.3, 0.6, -2}, 2, false},
      {"above", {0.3, 0.6, 1.5}, 0, false},
      {"beside", {1.3, 0.6, 0.5}, 0, false},
      // Right under the top's diagonal both of its triangles count; this is
      // why the eye is nudged before it is classified.
      {"on the split edge", {0.5, 0.5, 0.5}, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const UpwardCrossings c = countUpwardCrossings(cube, k.point);
    EXPECT_EQ(c.count, k.count);
    EXPECT_EQ(c.nearestCounterClockwise, k.nearestCounterClockwise);
  }
  // Walls seen from above have no area and are skipped.
  const std::vector<double> walls = unitCube("top bottom");
  EXPECT_EQ(countUpwardCrossings(walls, {0.0, 0.3, -1}).count, 0);
}

TEST(EyeInModel, ClassifiesTheEyeAgainstClosedAndOpenModels) {
  struct Case {
    const char* name;
    std::vector<double> vertices;
    ScenePoint eye;
    EyeInModel expected;
  };
  const Case cases[] = {
      {"inside, faces outward (eye on the split edge)", unitCube(), {0.5, 0.5, 0.5}, EyeInModel::insideOutward},
      {"inside, faces inward", unitCube("", true), {0.4, 0.6, 0.3}, EyeInModel::insideInward},
      {"beside, within the radius", unitCube(), {1.2, 0.5, 0.5}, EyeInModel::outside},
      {"above the top", unitCube(), {0.5, 0.5, 1.01}, EyeInModel::outside},
      {"beyond the radius", unitCube(), {5, 0.5, 0.5}, EyeInModel::outside},
      {"no roof: the upward ray escapes", unitCube("top"), {0.5, 0.4, 0.5}, EyeInModel::outside},
      // From (0.5, 0.5) the rays at 17 and 317 degrees leave by the north
      // wall and the one at 77 by the east wall.
      {"one wall open: 4 of 6 rays still inside", unitCube("north"), {0.5, 0.5, 0.5}, EyeInModel::insideOutward},
      {"two walls open: 3 of 6", unitCube("north east"), {0.5, 0.5, 0.5}, EyeInModel::outside},
      {"no triangles", {}, {0, 0, 0}, EyeInModel::outside},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(classifyEyeInModel(shapeOf(k.vertices), k.eye), k.expected);
  }
}

TEST(EyeInModel, CacheAnswersAgainOnlyForTheSameEye) {
  const std::vector<double> outward = unitCube();
  const std::vector<double> inward = unitCube("", true);
  EyeInModelCache cache;
  const ScenePoint eye{0.4, 0.6, 0.3};
  EXPECT_EQ(cache.classify(0, shapeOf(outward), eye), EyeInModel::insideOutward);
  // The same model slot and eye: the kept answer, however the shape reads now.
  EXPECT_EQ(cache.classify(0, shapeOf(inward), eye), EyeInModel::insideOutward);
  EXPECT_EQ(cache.classify(1, shapeOf(inward), eye), EyeInModel::insideInward);
  EXPECT_EQ(cache.classify(0, shapeOf(inward), {0.4, 0.6, 0.31}), EyeInModel::insideInward);
  cache.clear();
  EXPECT_EQ(cache.classify(1, shapeOf(outward), eye), EyeInModel::insideOutward);
}

TEST(ModelHeight, VerticalExtentOrZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ(modelHeight(unitCube()), 1);
  EXPECT_DOUBLE_EQ(modelHeight(std::vector<double>{}), 0);
  EXPECT_DOUBLE_EQ(modelHeight(std::vector<double>{0, 0, 5, 1, 0, 5, 0, 1, 5}), 0);  // flat
  EXPECT_DOUBLE_EQ(modelHeight(std::vector<double>{0, 0, 2, 1, 0, 9.5, 0, 1, -1}), 10.5);
  EXPECT_DOUBLE_EQ(modelHeight(std::vector<double>{0, 0, nan, 1, 0, 1, 0, 1, 0}), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
