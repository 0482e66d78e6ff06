/*
 * Checks that a region key joins a version prefix, the latitude and longitude cells and the number
 * of days, and that unusable coordinates throw.
 */
#include "aerospace/corridors/core/corridor_region_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::aerospace {
namespace {

TEST(CorridorRegionKey, NamesTheQuarterDegreeCellWithFloorsTowardsMinusInfinity) {
  struct Case {
    int days;
    double latitude;
    double longitude;
    const char* key;
  };
  // 47.37 / 0.25 = 189.48 gives cell 189. For -0.1 the quotient is -0.4, which floors to -1;
  // truncation would merge the cells on both sides of zero.
  const Case cases[] = {
      {7, 47.37, 8.54, "v1_189_34_7"},
      {7, -0.1, -0.1, "v1_-1_-1_7"},
      {7, 0.25, 0.0, "v1_1_0_7"},
      {7, 0.2499, 0.0, "v1_0_0_7"},
      {7, -0.25, -180.0, "v1_-1_-720_7"},
      {7, -90.0, 179.99, "v1_-360_719_7"},
      {3, 47.37, 8.54, "v1_189_34_3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(corridorRegionKey(c.days, c.latitude, c.longitude), c.key) << c.latitude << ", " << c.longitude;
  }
  EXPECT_EQ(kCorridorAnalysisDays, 7);
}

TEST(CorridorRegionKey, RefusesACoordinateThatIsNotFinite) {
  EXPECT_THROW(corridorRegionKey(7, std::nan(""), 8.5), std::invalid_argument);
  EXPECT_THROW(corridorRegionKey(7, 47.0, std::numeric_limits<double>::infinity()), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::aerospace
