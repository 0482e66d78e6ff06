#include "viewfinder/models/core/model_edge_flags.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace orvane::viewfinder {
namespace {

using Corner = std::array<double, 3>;

void add(std::vector<double>& out, Corner a, Corner b, Corner c) {
  for (const Corner& k : {a, b, c}) out.insert(out.end(), k.begin(), k.end());
}

int flagged(const std::vector<std::uint8_t>& flags) { return std::accumulate(flags.begin(), flags.end(), 0); }

TEST(ModelEdgeFlagsTest, ACubeShowsItsTwelveEdgesAndNoFaceDiagonals) {
  std::vector<double> v;
  const auto quad = [&](Corner a, Corner b, Corner c, Corner d) {
    add(v, a, b, c);
    add(v, a, c, d);
  };
  quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  quad({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1});
  quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});
  quad({0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0});
  quad({0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0});
  quad({1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1});
  const std::vector<std::uint8_t> flags = modelEdgeFlags(v);
  ASSERT_EQ(flags.size(), 36u);
  EXPECT_EQ(flagged(flags), 12);
  // The diagonal a-c of the bottom face is corner 2 of its first triangle.
  EXPECT_EQ(flags[2], 0);
  EXPECT_EQ(flags[0], 1);
}

TEST(ModelEdgeFlagsTest, CornersAreWeldedOnACentimetreGrid) {
  struct Case {
    double offset;
    int expected;
  };
  // Two triangles folded at 90° along a shared edge: the edge is drawn once.
  for (const Case& c : {Case{0.003, 5}, Case{0.02, 6}}) {
    std::vector<double> v;
    add(v, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    add(v, {1 + c.offset, 0, 0}, {0, 0, 0}, {0, 0, 1});
    const std::vector<std::uint8_t> flags = modelEdgeFlags(v);
    EXPECT_EQ(flagged(flags), c.expected) << c.offset;
    EXPECT_EQ(flags[0], 1);
  }
}

TEST(ModelEdgeFlagsTest, NearlyFlatNeighboursShowNoEdgeBetweenThem) {
  struct Case {
    double lift;  // of the second triangle's far corner, m over 1 m
    int sharedFlag;
  };
  // cos 0.9994 is about 1.98°: tan ≈ 0.0346.
  for (const Case& c : {Case{0.03, 0}, Case{0.04, 1}}) {
    std::vector<double> v;
    add(v, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    add(v, {1, 0, 0}, {0, 0, 0}, {0, -1, c.lift});
    EXPECT_EQ(modelEdgeFlags(v)[0], c.sharedFlag) << c.lift;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
