#include "common/geo/coordinate_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common {
namespace {

TEST(CoordinateRounding, RoundsAtTheSixthDigitOfTheWrittenValue) {
  struct Case {
    double value;
    double rounded;
  };
  const Case cases[] = {
      {12.3456784, 12.345678}, {12.3456786, 12.345679}, {-12.3456786, -12.345679},
      // Large degrees where value * 1e6 would no longer be exact.
      {179.9999996, 180.0},    {-0.0000004, -0.0},      {45.0, 45.0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundCoordinate6(c.value), c.rounded) << c.value;
  EXPECT_TRUE(std::isnan(roundCoordinate6(std::numeric_limits<double>::quiet_NaN())));
}

TEST(CoordinateRounding, SameCoordinateComparesWithTheSecondRounded) {
  EXPECT_TRUE(sameCoordinate6(12.345678, 12.3456781));
  EXPECT_TRUE(sameCoordinate6(12.3456784, 12.345678));
  // Only the second is rounded: the first must already sit on the sixth digit.
  EXPECT_FALSE(sameCoordinate6(12.3456774, 12.3456781));
  EXPECT_FALSE(sameCoordinate6(12.345679, 12.3456781));
  EXPECT_FALSE(sameCoordinate6(std::numeric_limits<double>::quiet_NaN(), 1.0));
  EXPECT_FALSE(sameCoordinate6(1.0, std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace orvane::common
