#include "viewfinder/models/core/fallback_model_box.h"

#include <gtest/gtest.h>

#include "viewfinder/models/core/mesh_placement.h"

namespace orvane::viewfinder {
namespace {

TEST(FallbackModelBox, SizeFromTheMarkerWithTenMetresForAMissingSide) {
  struct Case {
    double width, height;
    bool box;
    double w, h;
  };
  // A side of zero or less becomes 10000, but only if the other is positive; with neither there is
  // no box. So {4000, 0} gives x from -2000 to 2000 and a height of 10000.
  const Case cases[] = {
      {4000, 12000, true, 4000, 12000}, {4000, 0, true, 4000, 10000}, {0, 6000, true, 10000, 6000},
      {-3, 6000, true, 10000, 6000},    {0, 0, false, 0, 0},          {-1, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto box = fallbackModelBox(c.width, c.height);
    ASSERT_EQ(box.has_value(), c.box) << c.width << " " << c.height;
    if (!box) continue;
    EXPECT_EQ(box->vertices, (std::vector<double>{-c.w / 2, 0, 0, c.w / 2, 0, 0, c.w / 2, 0, c.h, -c.w / 2, 0, c.h}));
    EXPECT_EQ(box->faces, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_TRUE(box->lines.empty());
  }
}

TEST(FallbackModelBox, PlacedItIsHalfTransparentStoneWithoutHighlights) {
  const PlacedMesh placed = placeMesh(*fallbackModelBox(2000, 0), {});
  ASSERT_EQ(placed.faces.size(), 2u);
  for (const MeshFace& face : placed.faces) {
    // The top byte is the opacity: 0x80 is 128 of 255, about half.
    EXPECT_EQ(face.colour, 0x80BEB9AEu);
    EXPECT_EQ(face.specularColour, 0u);
    EXPECT_EQ(face.refractionIndex, 1.5f);
    // An index of -1 means no texture coordinates, in step with the absent uvs below.
    EXPECT_EQ(face.uvIndex, -1);
  }
  EXPECT_FALSE(placed.uvs);
  EXPECT_TRUE(placed.edges.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
