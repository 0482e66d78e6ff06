#include "common/geo/china_datums.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::common {
namespace {

TEST(ChinaDatums, AreaTestOfCitiesAndBorders) {
  struct Case {
    const char* name;
    double lat, lng;
    bool inChina;
  };
  const Case cases[] = {
      {"Beijing", 39.9, 116.4, true},
      {"Shanghai", 31.23, 121.47, true},
      {"Lhasa", 29.65, 91.1, true},
      {"Urumqi", 43.8, 87.6, true},
      {"Shenzhen", 22.54, 114.06, true},
      {"Sanya", 18.25, 109.5, true},
      {"Macau", 22.19, 113.54, true},
      {"Hong Kong", 22.30, 114.17, false},
      {"Taipei", 25.03, 121.56, false},
      {"Seoul", 37.57, 126.98, false},
      {"Hanoi", 21.03, 105.85, false},
      {"Ulaanbaatar", 47.9, 106.9, false},
      // Outside the mainland ring, 3 km and 8 km north of a Mongolian border edge.
      {"3 km outside the land border", 42.622011, 101.065516, true},
      {"8 km outside the land border", 42.666352, 101.075670, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isInChinaAt(c.lat, c.lng), c.inChina) << c.name;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(isInChinaAt(nan, 116.4));
  EXPECT_FALSE(isInChinaAt(39.9, nan));
}

TEST(ChinaDatums, TheRingsSeparateHongKongAndTaiwan) {
  EXPECT_TRUE(isInHongKongArea(22.30, 114.17));
  EXPECT_FALSE(isInHongKongArea(22.54, 114.06));
  EXPECT_TRUE(isInTaiwanArea(25.03, 121.56));
  EXPECT_FALSE(isInTaiwanArea(24.48, 118.09));  // Xiamen, across the strait
  EXPECT_TRUE(isNearChinaOutline(22.30, 114.17));  // Hong Kong lies inside the mainland outline
}

TEST(ChinaDatums, PointInPolygonCountsEdgeCrossings) {
  // A closed unit square; the crossing rule counts the lower and left borders out.
  const OutlineVertex square[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
  EXPECT_TRUE(pointInPolygon(square, 0.5, 0.5));
  EXPECT_FALSE(pointInPolygon(square, 1.5, 0.5));
  EXPECT_FALSE(pointInPolygon(square, 0.5, -0.5));
  EXPECT_TRUE(pointInPolygon(square, 1.0, 0.5));
  EXPECT_FALSE(pointInPolygon(square, 0.5, 0.0));
  EXPECT_FALSE(pointInPolygon(std::span<const OutlineVertex>{}, 0.5, 0.5));
}

TEST(ChinaDatums, HaversineOnTheTwelveThousandKilometreSphere) {
  EXPECT_NEAR(haversineKm(0, 0, 0, 1), 12742.0 * 3.14159265358979 / 360, 1e-9);
  EXPECT_NEAR(haversineKm(0, 0, 0, 180), 12742.0 * 3.14159265358979 / 2, 1e-6);
  EXPECT_EQ(haversineKm(39.9, 116.4, 39.9, 116.4), 0);
}

TEST(ChinaDatums, ConversionsMatchPublishedValues) {
  const LatLng gcj = wgs84ToGcj02LatLng(39.9042, 116.4074);
  EXPECT_NEAR(gcj.latitude, 39.905603, 5e-7);
  EXPECT_NEAR(gcj.longitude, 116.413642, 5e-7);
  const LatLng bd = gcj02ToBd09LatLng(gcj.latitude, gcj.longitude);
  EXPECT_NEAR(bd.latitude, 39.911865, 5e-7);
  EXPECT_NEAR(bd.longitude, 116.420046, 5e-7);
  // None of the plain conversions checks the area.
  const LatLng tokyo = wgs84ToGcj02LatLng(35.68, 139.7);
  EXPECT_NE(tokyo, (LatLng{35.68, 139.7}));
}

TEST(ChinaDatums, RoundTripsStayWellUnderAMetre) {
  const LatLng places[] = {{39.9, 116.4}, {31.23, 121.47}, {29.65, 91.1}, {43.8, 87.6}, {18.25, 109.5}, {53.3, 122.3}};
  for (const LatLng& p : places) {
    const LatLng gcj = wgs84ToGcj02LatLng(p.latitude, p.longitude);
    EXPECT_GT(haversineKm(p.latitude, p.longitude, gcj.latitude, gcj.longitude), 0.05) << p.latitude;
    const LatLng back = gcj02ToWgs84LatLng(gcj.latitude, gcj.longitude);
    EXPECT_LT(haversineKm(p.latitude, p.longitude, back.latitude, back.longitude) * 1000, 0.01) << p.latitude;
    const LatLng bd = gcj02ToBd09LatLng(gcj.latitude, gcj.longitude);
    const LatLng gcjAgain = bd09ToGcj02LatLng(bd.latitude, bd.longitude);
    EXPECT_LT(haversineKm(gcj.latitude, gcj.longitude, gcjAgain.latitude, gcjAgain.longitude) * 1000, 1.0)
        << p.latitude;
  }
}

}  // namespace
}  // namespace orvane::common
