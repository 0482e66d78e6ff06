/*
 * Checks how a distance is sorted into one of five bands and how the bands are labelled. The edges
 * are 1, 5, 25 and 100 units, and the unit length in metres is passed in, so the same edges serve
 * kilometres and miles.
 */
#include "user_data/lists/core/marker_distance_bands.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(MarkerDistanceBandsTest, UpperBoundsBelongToTheirBandInBothUnits) {
  struct Case {
    double metres;
    std::optional<int> metric;
    std::optional<int> imperial;
  };
  // Each edge is tested on and just above its value; five miles, for example, are 5 * 1609.344 =
  // 8046.72 m. Infinity and NaN belong to no band.
  const Case cases[] = {
      {0, 0, 0},
      {1000, 0, 0},
      {1000.5, 1, 0},
      {1609.344, 1, 0},
      {1609.5, 1, 1},
      {5000, 1, 1},
      {5001, 2, 1},
      {8046.72, 2, 1},
      {8047, 2, 2},
      {25000, 2, 2},
      {25001, 3, 2},
      {40233.6, 3, 2},
      {40234, 3, 3},
      {100000, 3, 3},
      {100001, 4, 3},
      {160934.4, 4, 3},
      {160935, 4, 4},
      {std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
      {std::nan(""), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(markerDistanceBand(c.metres, 1000), c.metric) << c.metres;
    EXPECT_EQ(markerDistanceBand(c.metres, 1609.344), c.imperial) << c.metres;
  }
}

TEST(MarkerDistanceBandsTest, RangeLabelsUseAnEnDash) {
  EXPECT_EQ(markerDistanceRangeLabel(1, "km"), "1\u20135 km");
  EXPECT_EQ(markerDistanceRangeLabel(2, "mi"), "5\u201325 mi");
  EXPECT_EQ(markerDistanceRangeLabel(3, "km"), "25\u2013100 km");
  // The first and last bands are open on one side and have no from-to range, so their label is
  // empty.
  EXPECT_EQ(markerDistanceRangeLabel(0, "km"), "");
  EXPECT_EQ(markerDistanceRangeLabel(4, "km"), "");
}

}  // namespace
}  // namespace orvane::user_data
