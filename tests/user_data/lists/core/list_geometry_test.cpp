/*
 * Checks the calculations behind distance filters and map areas in the lists. Filter choices turn
 * into metres, distances are measured on a sphere, and a map centre with zoom and pixel size
 * becomes a box in degrees. Boxes can then be merged into one that spans both.
 */
#include "user_data/lists/core/list_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(DistanceFilterTest, ValuesInOrderAndRadii) {
  // The array follows the enum order, and the loop also checks that each enum value equals its
  // index, so inserting a choice in the middle shifts the ones after it.
  const int values[] = {-1, 1, 5, 10, 25, 50, 75, 100, 150, 200, 400, 0};
  for (std::size_t i = 0; i < kDistanceFilters.size(); ++i) {
    EXPECT_EQ(distanceFilterValue(kDistanceFilters[i]), values[i]) << i;
    EXPECT_EQ(static_cast<std::size_t>(kDistanceFilters[i]), i);
  }
  EXPECT_DOUBLE_EQ(distanceChoiceMetres(DistanceFilter::hundred, false), 100000);
  EXPECT_NEAR(distanceChoiceMetres(DistanceFilter::hundred, true), 160934.4, 1e-6);
  EXPECT_DOUBLE_EQ(distanceChoiceMetres(DistanceFilter::one, true), 1609.344);
}

TEST(GreatCircleMetresTest, OneDegreeOfLongitudeAtTheEquator) {
  // On a sphere of radius 6371 km one degree is 6371000 * pi / 180, about 111195 m, along the
  // equator and along a meridian alike.
  EXPECT_NEAR(greatCircleMetres(0, 0, 0, 1), 111195, 1);
  EXPECT_NEAR(greatCircleMetres(0, 0, 1, 0), 111195, 1);
  EXPECT_DOUBLE_EQ(greatCircleMetres(47, 8, 47, 8), 0);
  // Half the circumference between antipodes.
  EXPECT_NEAR(greatCircleMetres(0, 0, 0, 180), 12742000 * M_PI / 2, 1);
}

TEST(MercatorYTest, EdgesAndClamp) {
  EXPECT_DOUBLE_EQ(mercatorY(0), 0.5);
  // Web Mercator is cut at this latitude so that the world becomes a square. y runs from 0 at the
  // north edge to 1 at the south, and latitudes beyond are clamped, since the projection grows
  // without limit towards the poles.
  EXPECT_NEAR(mercatorY(85.05112878), 0, 1e-9);
  EXPECT_NEAR(mercatorY(-85.05112878), 1, 1e-9);
  EXPECT_DOUBLE_EQ(mercatorY(89.9), mercatorY(85.05112878));
  EXPECT_DOUBLE_EQ(mercatorY(-90), mercatorY(-85.05112878));
}

TEST(MapBoxAroundTest, WholeWorldAtZoomZero) {
  // At zoom 0 the world is 256 pixels wide, so a page of that size covers exactly 360 degrees.
  const auto box = mapBoxAround(0, 0, 0, 256, 256);
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->west, -180);
  EXPECT_DOUBLE_EQ(box->east, 180);
  EXPECT_NEAR(box->south, -85.0511, 1e-4);
  EXPECT_NEAR(box->north, 85.0511, 1e-4);
}

TEST(MapBoxAroundTest, FractionalZoomAndEmptyPages) {
  // At zoom 10.5 the scale is 2^10.5 = 1448.15: 512 pixels span 512/256/1448.15*360 degrees.
  const auto box = mapBoxAround(0, 10, 10.5, 512, 100);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->east - box->west, 512.0 / 256 / 1448.1547 * 360, 1e-6);
  // The box is centred on longitude 10, so its two edges must add up to 20.
  EXPECT_NEAR(box->west + box->east, 20, 1e-9);
  EXPECT_FALSE(mapBoxAround(0, 0, 3, 0, 100));
  EXPECT_FALSE(mapBoxAround(0, 0, 3, 100, -1));
  // Longitudes are not wrapped.
  EXPECT_LT(mapBoxAround(0, -179, 2, 400, 400)->west, -180);
}

TEST(UnionBoxTest, SpansBothAndKeepsNaN) {
  const PlanSearchBox a{.south = 1, .north = 3, .west = 10, .east = 12};
  const PlanSearchBox b{.south = -2, .north = 2, .west = 11, .east = 15};
  EXPECT_EQ(unionBox(a, b), (PlanSearchBox{.south = -2, .north = 3, .west = 10, .east = 15}));
  EXPECT_EQ(unionBox(b, a), unionBox(a, b));
  PlanSearchBox withNaN = b;
  // Plain min and max give a result that depends on argument order when one value is NaN, hence
  // the check both ways round. The other edges must stay usable.
  withNaN.south = NAN;
  EXPECT_TRUE(std::isnan(unionBox(a, withNaN).south));
  EXPECT_TRUE(std::isnan(unionBox(withNaN, a).south));
  EXPECT_EQ(unionBox(a, withNaN).north, 3);
}

}  // namespace
}  // namespace orvane::user_data
