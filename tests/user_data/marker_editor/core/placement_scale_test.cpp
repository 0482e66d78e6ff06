/*
 * Checks the scaling of a mesh for the preview and the limits on a scale changed by a gesture; one
 * factor serves x and y, the other z.
 */
#include <gtest/gtest.h>

#include <limits>

#include "user_data/marker_editor/core/placement_scale.h"

namespace orvane::user_data {
namespace {

TEST(PlacementScaleTest, MeshScalesHorizontallyAndVerticallyByPlaceInTheList) {
  common::MeshModel mesh;
  mesh.vertices = {1, 2, 3, -4, 5, -6};
  mesh.faces = {{0, 1, 0}};
  mesh.lines = {{0, 1}};
  const common::MeshModel scaled = scaleMeshForPreview({2, 10}, mesh);
  // The place in the flat list modulo 3 picks the factor: the third and sixth numbers are z and
  // grow by 10, the others by 2.
  EXPECT_EQ(scaled.vertices, (std::vector<double>{2, 4, 30, -8, 10, -60}));
  EXPECT_EQ(scaled.faces, mesh.faces);
  EXPECT_EQ(scaled.lines, mesh.lines);
  EXPECT_EQ(mesh.vertices[0], 1) << "the given mesh stays";
}

TEST(PlacementScaleTest, GesturesStayWithinOneHundredthToOneHundred) {
  const ModelScale uniform = adjustModelScale({2, 3}, true, 100);
  // A uniform gesture uses one factor for both scales, cut to the tighter bound so that the
  // proportions hold: 2 times 100 / 3.
  EXPECT_DOUBLE_EQ(uniform.horizontal, 200.0 / 3);
  EXPECT_DOUBLE_EQ(uniform.vertical, 100) << "the vertical bound 100 / 3 wins";
  EXPECT_EQ(adjustModelScale({2, 3}, false, 100), (ModelScale{100, 3}));
  EXPECT_EQ(adjustModelScale({2, 3}, false, 1.5), (ModelScale{3, 3}));
  // The factor may not fall below 0.01 / 0.02 = 0.5, so 0.1 becomes 0.5 and the horizontal scale
  // ends at 0.25.
  const ModelScale low = adjustModelScale({0.5, 0.02}, true, 0.1);
  EXPECT_DOUBLE_EQ(low.horizontal, 0.25);
  EXPECT_DOUBLE_EQ(low.vertical, 0.01) << "the vertical lower bound 0.01 / 0.02 wins";
  EXPECT_EQ(adjustModelScale({0.5, 0.02}, false, 0.001), (ModelScale{0.01, 0.02}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double bad : {0.0, -1.0, nan, inf}) EXPECT_EQ(adjustModelScale({2, 3}, true, bad), (ModelScale{2, 3}));
}

}  // namespace
}  // namespace orvane::user_data
