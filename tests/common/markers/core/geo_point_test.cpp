/*
 * Checks point comparison, text, line and distance arithmetic, and the JSON form that stores each
 * point in two datums. Most expected values can be worked out by hand, and the tolerances show
 * where a result is not exact.
 */
#include "common/geo/geo_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/markers/core/point_json.h"

namespace orvane::common {
namespace {

TEST(GeoPoint, EqualityIsExactAndNeverHoldsForNaN) {
  EXPECT_EQ((GeoPoint{1.5, 2.5}), (GeoPoint{1.5, 2.5}));
  // The nearest larger double already differs, so equality has no tolerance.
  EXPECT_FALSE((GeoPoint{1.5, 2.5}).equals(GeoPoint{1.5, std::nextafter(2.5, 3.0)}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE((GeoPoint{nan, 0}).equals(GeoPoint{nan, 0}));
}

TEST(GeoPoint, PointTextHasFiveFixedDecimalsAndNoSpace) {
  EXPECT_EQ(pointText({39.9042, 116.4074}), "39.90420,116.40740");
  EXPECT_EQ(pointText({-33.8688, 151.2093}), "-33.86880,151.20930");
  // Digits are rounded, not cut off: -0.000006 becomes -0.00001.
  EXPECT_EQ(pointText({0.000004, -0.000006}), "0.00000,-0.00001");
}

TEST(GeoPoint, PointsOnTheLineThroughTwoPoints) {
  const GeoPoint a{10, 20}, b{20, 40};
  EXPECT_EQ(pointAtLatitude(a, b, 15), (GeoPoint{15, 30}));
  // Longitude 25 lies a quarter of the way from 20 to 40, hence latitude 10 + 10 / 4 = 12.5.
  EXPECT_EQ(pointAtLongitude(a, b, 25), (GeoPoint{12.5, 25}));
  // Beyond the segment the line continues.
  EXPECT_EQ(pointAtLatitude(a, b, 30), (GeoPoint{30, 60}));
}

TEST(GeoPoint, MidpointIsThePlainMeanEvenAcrossTheAntimeridian) {
  // (179 - 179) / 2 is 0, on the far side of the globe from both points.
  EXPECT_EQ(midpointOf({10, 179}, {20, -179}), (GeoPoint{15, 0}));
}

TEST(GeoPoint, OffsetByMetresUsesTheClampedCosine) {
  // The eastward metres come before the northward ones; 111320 metres make one degree.
  const GeoPoint equator = offsetByMetres({0, 0}, 111320, 111320);
  EXPECT_DOUBLE_EQ(equator.latitude, 1);
  EXPECT_DOUBLE_EQ(equator.longitude, 1);
  // One degree for 111.32 metres means the cosine is held at 0.001, which avoids dividing by
  // almost zero.
  const GeoPoint pole = offsetByMetres({90, 10}, 111.32, 0);
  EXPECT_DOUBLE_EQ(pole.latitude, 90);
  EXPECT_NEAR(pole.longitude, 11, 1e-12);
  const GeoPoint sixty = offsetByMetres({60, 0}, 111320, 0);
  EXPECT_NEAR(sixty.longitude, 2, 1e-12);
}

TEST(GeoPoint, DestinationFromFollowsTheEllipsoid) {
  const GeoPoint p = destinationFrom({-37.95103342, 144.42486789}, 306.86816, 54972.271);
  // 1e-6 degrees of latitude is about 0.1 metres, too tight for a spherical formula over 55 km.
  EXPECT_NEAR(p.latitude, -37.652821, 1e-6);
  EXPECT_NEAR(p.longitude, 143.926496, 1e-6);
}

TEST(PointJson, WritesDisplayDatumThenWgs84RoundedToSixDecimals) {
  const auto paris = pointJson({48.85661234567, 2.35221234567});
  // Comparing the text also fixes the key order.
  EXPECT_EQ(paris.dump(), R"({"lat":48.856612,"lng":2.352212,"latW":48.856612,"lngW":2.352212})");

  // Inside China the display datum is shifted, here by about 0.0014 and 0.0062 degrees, while latW
  // and lngW keep the input.
  const auto beijing = pointJson({39.9042, 116.4074});
  EXPECT_NEAR(beijing["lat"].get<double>(), 39.905603, 1e-6);
  EXPECT_NEAR(beijing["lng"].get<double>(), 116.413642, 1e-6);
  EXPECT_EQ(beijing["latW"].get<double>(), 39.9042);
  EXPECT_EQ(beijing["lngW"].get<double>(), 116.4074);
}

TEST(PointJson, ReaderPrefersWgs84AndFallsBackToConvertedDisplayDatum) {
  const auto fromBoth = pointFromJson(nlohmann::json{{"lat", 1.0}, {"lng", 2.0}, {"latW", 3.0}, {"lngW", 4.0}});
  EXPECT_EQ(fromBoth, (GeoPoint{3, 4}));

  const auto displayOnly = pointFromJson(nlohmann::json{{"lat", 39.905603}, {"lng", 116.413642}});
  ASSERT_TRUE(displayOnly);
  EXPECT_NEAR(displayOnly->latitude, 39.9042, 1e-5);
  EXPECT_NEAR(displayOnly->longitude, 116.4074, 1e-5);

  EXPECT_EQ(pointFromJson(nlohmann::json{{"lat", "x"}, {"lng", 2.0}}), std::nullopt);
  EXPECT_EQ(pointFromJson(nlohmann::json::array({1, 2})), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
