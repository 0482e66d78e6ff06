#include "aerospace/rockets/core/rocket_contour_labels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "map/overlays/core/rocket_transit_geometry.h"

namespace orvane::aerospace {
namespace {

std::vector<std::array<double, 2>> meridianLine(double longitude, int count) {
  std::vector<std::array<double, 2>> line;
  for (int i = 0; i < count; ++i) line.push_back({20.0 + i, longitude});
  return line;
}

TEST(RocketContourLabels, OnePerLongContourLevelByLevelKeptApart) {
  const std::vector<PlumeContour> contours{
      {.level = 30, .points = meridianLine(-80, 9)},
      {.level = 10, .points = meridianLine(-80.5, 9)},
      {.level = 20, .points = meridianLine(-70, 3)},  // too short for a label
  };
  const auto labels = placeContourLabels(contours);
  ASSERT_EQ(labels.size(), 2u);
  // The 10-degree contour goes first, at its middle.
  EXPECT_EQ(labels[0].contour, 1u);
  EXPECT_EQ(labels[0].position, (common::GeoPoint{24, -80.5}));
  // The 30-degree contour lies beside it: its label moves 250 km away.
  EXPECT_EQ(labels[1].contour, 0u);
  EXPECT_GE(map::flatDistanceKm(labels[1].position, labels[0].position), 250);
  EXPECT_EQ(std::abs(labels[1].position.latitude - 24), 3);
}

}  // namespace
}  // namespace orvane::aerospace
