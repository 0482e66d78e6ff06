/*
 * Checks the colours along a line of sight over flat ground: clear, blocked and of zero length.
 */
#include "geodata/elevation/dem_area_analyses.h"

#include <gtest/gtest.h>

namespace orvane::geodata {
namespace {

class Flat : public DemGrid {
 public:
  explicit Flat(double h) : h_(h) {}
  std::optional<double> elevationAt(double, double) const override { return h_; }

 private:
  double h_;
};

TEST(LineOfSightColours, GreenEndsRedWhereBlocked) {
  const common::GeoPoint a{46.0, 8.0};
  const common::GeoPoint b{46.0, 8.2};
  const auto clear = lineOfSightColours(a, 4, Flat(0), b, 500, 500);
  ASSERT_TRUE(clear);
  ASSERT_EQ(clear->size(), 4u);
  for (const QColor& colour : *clear) EXPECT_EQ(colour.alpha(), 255);
  EXPECT_EQ(clear->front().rgba(), QColor(0, 255, 0).rgba());
  EXPECT_EQ(clear->back().rgba(), QColor(0, 255, 0).rgba());
  // Pure green is hue 120, so this inner sample lies 24 degrees further towards cyan.
  EXPECT_NEAR((*clear)[1].hsvHueF() * 360, 144, 0.5);
  // Ground at 2000 stands above both ends at 500, so the inner samples turn red.
  const auto blocked = lineOfSightColours(a, 4, Flat(2000), b, 500, 500);
  ASSERT_TRUE(blocked);
  EXPECT_EQ((*blocked)[1].rgba(), QColor(255, 0, 0).rgba());
  EXPECT_EQ((*blocked)[2].rgba(), QColor(255, 0, 0).rgba());
  // Both ends are the same point, which gives no colours.
  EXPECT_FALSE(lineOfSightColours(a, 4, Flat(0), a, 500, 500));
}

}  // namespace
}  // namespace orvane::geodata
