#include "planning/skyglow/core/skyglow_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

TEST(SkyglowStrip, AzimuthRunsAcrossAndAltitudeUpFromTheBottomEdge) {
  struct Case {
    double altitude, azimuth;
    std::optional<StripPoint> point;  // on a 360 x 150 strip
  };
  const Case cases[] = {
      {0, 0, StripPoint{0, 150}},        {45, 90, StripPoint{90, 0}},   {15, 180, StripPoint{180, 100}},
      {50, 270, StripPoint{270, -150.0 / 9}},  // above the top edge, still drawn
      {55, 0, StripPoint{0, -150.0 * 10 / 45}}, {55.01, 0, std::nullopt}, {56, 0, std::nullopt},
      {-0.01, 0, std::nullopt},          {std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<StripPoint> point = skyglowStripPoint(c.altitude, c.azimuth, 360, 150);
    ASSERT_EQ(point.has_value(), c.point.has_value()) << c.altitude;
    if (!point) continue;
    EXPECT_NEAR(point->x, c.point->x, 1e-9) << c.altitude;
    EXPECT_NEAR(point->y, c.point->y, 1e-9) << c.altitude;
  }
}

TEST(SkyglowStrip, TheHorizonIsDrawnOnlyWhereItRisesAboveAThirdOfADegree) {
  EXPECT_FALSE(stripShowsHorizon({}));
  EXPECT_FALSE(stripShowsHorizon({0, 0.3, 0.1}));
  EXPECT_TRUE(stripShowsHorizon({0, 0.31, 0.1}));
}

}  // namespace
}  // namespace orvane::planning
