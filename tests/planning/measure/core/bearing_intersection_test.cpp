/*
 * Checks the fix found where two compass bearings from two stations cross, and what is derived
 * from it: uncertainty, quality, target height and the mean of two heights. Expected values come
 * from simple triangles, from separate geodesic functions, or from the same fix moved to another
 * longitude. Test stations are mostly placed one kilometre apart along latitude 45, using the
 * metres-per-degree constants below.
 */
#include "planning/measure/core/bearing_intersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geo/geodesy.h"

namespace orvane::planning {
namespace {

// Metres per degree of longitude at 45° (the series the crossing uses).
const double kMetresPerLongitudeAt45 = 111412.84 * std::cos(M_PI / 4) - 93.5 * std::cos(3 * M_PI / 4);
// The cosines take two and four times the latitude, so at 45° the middle term vanishes and the
// last one is subtracted: about 111131.7 m.
const double kMetresPerLatitudeAt45 = 111132.92 - 559.82 * std::cos(M_PI / 2) + 1.175 * std::cos(M_PI);

TEST(BearingIntersectionTest, StationsAKilometreApartLookingInwardCrossHalfAKilometreNorth) {
  // One kilometre as degrees of longitude, about 0.01268.
  const double east = 1000 / kMetresPerLongitudeAt45;
  // Arguments go in pairs: both bearings, both latitudes, then both longitudes. The lines rise at
  // 45° from each end of a 1000 m base, so they meet at a right angle 500 m north, 707.1 m from
  // either station.
  const auto crossing = intersectBearings(45, 315, 45, 45, 10, 10 + east);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR(crossing->crossingAngle, 90, 1e-12);
  EXPECT_NEAR(crossing->distanceFromFirst, 500 * std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(crossing->distanceFromSecond, 500 * std::sqrt(2.0), 1e-6);
  EXPECT_NEAR((crossing->latitude - 45) * kMetresPerLatitudeAt45, 500, 1e-6);
  EXPECT_NEAR(crossing->longitude, 10 + east / 2, 1e-12);
}

TEST(BearingIntersectionTest, LinesThatMeetOnlyBehindAStationOrNeverGiveNoFix) {
  const double east = 1000 / kMetresPerLongitudeAt45;
  // The cut is the bearing difference modulo 180, folded to at most 90: 0.3 and 359.6 differ by
  // 359.3, which leaves 179.3 and folds to 0.7. Exactly 1° still counts as a crossing.
  const struct {
    double b1, b2;
    bool crosses;
    const char* why;
  } cases[] = {
      {45, 315, true, "both look north, towards each other"},
      {135, 225, true, "both look south, towards each other"},
      {225, 315, false, "station 1 looks away: the lines meet behind it"},
      {45, 225, false, "same line, opposite ways (crossing angle 0)"},
      {10, 190, false, "one line: 10° and 190°"},
      {0.3, 359.6, false, "cut at 0.7°, below 1°"},
      {1.0, 359.6, true, "cut at 1.4°, above 1°"},
      {0.5, 359.5, true, "cut at exactly 1°"},
      {0.5, 359.51, false, "cut at 0.99°, just below 1°"},
      {90, 90, false, "parallel"},
  };
  for (const auto& c : cases) EXPECT_EQ(intersectBearings(c.b1, c.b2, 45, 45, 10, 10 + east).has_value(), c.crosses) << c.why;
}

TEST(BearingIntersectionTest, CrossingLiesAtBothDistancesAlongBothBearingsOnTheEllipsoid) {
  // The ellipsoidal geodesic from each station to the crossing is the
  // measuring stick: a few kilometres out, the local grid is good to a few
  // parts in ten thousand in distance and hundredths of a degree in bearing.
  const struct {
    // The pairs cover both hemispheres, western longitudes, a high latitude and one close to the
    // equator, because the length of a degree changes with latitude.
    double lat1, lon1, lat2, lon2, b1, b2;
  } cases[] = {
      {45, 10, 45.01, 10.06, 20, 330},
      {-33.9, 18.4, -33.95, 18.45, 150, 200},
      {64.1, -21.9, 64.12, -21.8, 300, 250},
      {0.5, 100, 0.52, 100.05, 10, 290},
  };
  for (const auto& c : cases) {
    const auto crossing = intersectBearings(c.b1, c.b2, c.lat1, c.lat2, c.lon1, c.lon2);
    ASSERT_TRUE(crossing) << c.lat1;
    const common::GeoPoint fix{crossing->latitude, crossing->longitude};
    const common::GeoPoint first{c.lat1, c.lon1};
    const common::GeoPoint second{c.lat2, c.lon2};
    // The tolerance scales with the distance, half a metre per kilometre, so near and far fixes
    // are held to the same relative error.
    EXPECT_NEAR(common::geodesicDistance(first, fix), crossing->distanceFromFirst, 5e-4 * crossing->distanceFromFirst)
        << c.lat1;
    EXPECT_NEAR(common::geodesicDistance(second, fix), crossing->distanceFromSecond,
                5e-4 * crossing->distanceFromSecond)
        << c.lat1;
    EXPECT_NEAR(common::vincentyBearing(first, fix), c.b1, 0.05) << c.lat1;
    EXPECT_NEAR(common::vincentyBearing(second, fix), c.b2, 0.05) << c.lat1;
  }
}

TEST(BearingIntersectionTest, StationsEitherSideOfTheAntimeridianAreAShortStepApart) {
  // The same pair of stations, 1 km apart along latitude 45, placed so that
  // the antimeridian runs between them or beside them: the crossing is the
  // same point, shifted with them, and its longitude stays in [-180, 180).
  const double east = 1000 / kMetresPerLongitudeAt45;
  const auto reference = intersectBearings(45, 315, 45, 45, 10, 10 + east);
  ASSERT_TRUE(reference);
  const double offset = reference->longitude - 10;  // the crossing's longitude from station 1
  const struct {
    // In the first case the crossing is half the step east of station 1, at 180 + east / 4, so 360
    // is taken off to give -180 + east / 4. The last two cases need no wrap, and their expected
    // values are left as they are.
    double lon1, lon2, crossingLongitude;
    const char* why;
  } cases[] = {
      {180 - east / 4, -180 + 3 * east / 4, 180 - east / 4 + offset - 360, "the line between the stations"},
      {179.999, 179.999 + east - 360, 179.999 + offset - 360, "station 2 just east of it"},
      {-180 + 0.0001, -180 + 0.0001 + east, -180 + 0.0001 + offset, "both just east of it"},
      {180 - east - 0.0001, 180 - 0.0001, 180 - east - 0.0001 + offset, "both just west of it"},
  };
  for (const auto& c : cases) {
    const auto crossing = intersectBearings(45, 315, 45, 45, c.lon1, c.lon2);
    ASSERT_TRUE(crossing) << c.why;
    // Subtracting the raw longitudes would put the stations almost 360° apart, so unchanged
    // distances show that the short way round was used.
    EXPECT_NEAR(crossing->distanceFromFirst, reference->distanceFromFirst, 1e-6) << c.why;
    EXPECT_NEAR(crossing->distanceFromSecond, reference->distanceFromSecond, 1e-6) << c.why;
    EXPECT_NEAR(crossing->latitude, reference->latitude, 1e-9) << c.why;
    EXPECT_NEAR(crossing->longitude, c.crossingLongitude, 1e-9) << c.why;
    EXPECT_GE(crossing->longitude, -180) << c.why;
    // The upper end is excluded, so the antimeridian itself has one form only, -180.
    EXPECT_LT(crossing->longitude, 180) << c.why;
  }
  // Looking away from each other across the antimeridian still meets behind both.
  EXPECT_FALSE(intersectBearings(225, 135, 45, 45, 180 - east / 2, -180 + east / 2));
}

TEST(BearingIntersectionTest, CrossingAngleIsFoldedIntoZeroToNinety) {
  // Station 2 due east of station 1; b1 north-east, b2 at 345°: raw 300 mod 180 = 120, folded to 60.
  const double east = 1000 / kMetresPerLongitudeAt45;
  const auto crossing = intersectBearings(45, 345, 45, 45, 10, 10 + east);
  ASSERT_TRUE(crossing);
  // The triangle agrees: 45° at station 1 and 75° at station 2 leave 60° at the crossing.
  EXPECT_NEAR(crossing->crossingAngle, 60, 1e-9);
}

TEST(BearingIntersectionTest, UncertaintyIsTheLongerDistanceTimesOneDegreeOverTheSine) {
  const BearingIntersection thirty{.crossingAngle = 30, .distanceFromFirst = 100, .distanceFromSecond = 300};
  // 300 * 0.0174533 / sin 30° = 10.47; the longer distance counts, whichever station it belongs
  // to.
  EXPECT_NEAR(crossingUncertainty(thirty), 10.47, 0.005);
  const BearingIntersection square{.crossingAngle = 90, .distanceFromFirst = 1000, .distanceFromSecond = 400};
  // At a right angle the sine is 1, leaving 1000 times one degree in radians. The tight tolerance
  // tells this apart from the tangent of one degree, which would give 17.455.
  EXPECT_NEAR(crossingUncertainty(square), 17.453292519943295, 1e-9);
  const BearingIntersection flat{.crossingAngle = 0, .distanceFromFirst = 1, .distanceFromSecond = 1};
  // Parallel lines have a sine of zero, and the answer must be infinity, not NaN or an error.
  EXPECT_EQ(crossingUncertainty(flat), std::numeric_limits<double>::infinity());
}

// Each limit belongs to the better grade: 15 is already fair and 30 already good.
TEST(BearingIntersectionTest, QualityByCrossingAngleOnBothSidesOfEachLimit) {
  const std::pair<double, MeasureQuality> cases[] = {
      {0, MeasureQuality::poor},     {10, MeasureQuality::poor},  {14.99, MeasureQuality::poor}, {15, MeasureQuality::fair},
      {20, MeasureQuality::fair},    {29.99, MeasureQuality::fair}, {30, MeasureQuality::good},  {45, MeasureQuality::good},
      {90, MeasureQuality::good},
  };
  for (const auto& [angle, quality] : cases) EXPECT_EQ(fixQualityOf(angle), quality) << angle;
}

// The height is distance * tan(angle) plus three additions, of which the curvature is only about
// 0.7 mm at 100 m. The result may be negative, as with a level sight, a 2 m eye height and ground
// 5 m lower. A vertical sight or a distance that is not positive gives no height.
TEST(BearingIntersectionTest, StationHeightAddsCurvatureEyeHeightAndGroundDifference) {
  const double curvature = 0.87 * 100.0 * 100.0 / 1.2742e7;
  const struct {
    double angle, distance, eye, ground;
    std::optional<double> height;
  } cases[] = {
      {45, 100, 1.6, 0, 100 + curvature + 1.6},
      {-10, 100, 1.6, 0, 100 * std::tan(-10 * M_PI / 180) + curvature + 1.6},
      {45, 100, 1.6, 25, 100 + curvature + 1.6 + 25},  // station 25 m above the target's ground
      {0, 100, 2.0, -5, curvature + 2.0 - 5},
      {89.9, 100, 1.6, 0, 100 * std::tan(89.9 * M_PI / 180) + curvature + 1.6},
      {90, 100, 1.6, 0, std::nullopt},
      {-90, 100, 1.6, 0, std::nullopt},
      {45, 0, 1.6, 0, std::nullopt},
      {45, -1, 1.6, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> height = stationHeightAtCrossing(c.angle, c.distance, c.eye, c.ground);
    // Comparing presence first stops the test before an unexpected height is compared with an
    // empty expectation.
    ASSERT_EQ(height.has_value(), c.height.has_value()) << c.angle << " " << c.distance;
    if (height) EXPECT_NEAR(*height, *c.height, 1e-9) << c.angle;
  }
}

TEST(BearingIntersectionTest, MeanHeightHasARangeOnlyWithBothStations) {
  // The larger estimate is passed first to show that low and high are sorted and do not follow
  // argument order.
  const auto both = MeasuredValue::fromTwoEstimates(120, 100);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->value, 110);
  EXPECT_EQ(both->low, 100);
  EXPECT_EQ(both->high, 120);
  // A single estimate is passed through as the value; equal bounds would wrongly suggest a known
  // precision, so they stay empty.
  const auto second = MeasuredValue::fromTwoEstimates(std::nullopt, 90);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->value, 90);
  EXPECT_FALSE(second->low);
  EXPECT_FALSE(second->high);
  EXPECT_FALSE(MeasuredValue::fromTwoEstimates(std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace orvane::planning
