#include "planning/measure/core/bearing_intersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// Metres per degree of longitude at 45° (the series the crossing uses).
const double kMetresPerLongitudeAt45 = 111412.84 * std::cos(M_PI / 4) - 93.5 * std::cos(3 * M_PI / 4);
const double kMetresPerLatitudeAt45 = 111132.92 - 559.82 * std::cos(M_PI / 2) + 1.175 * std::cos(M_PI);

TEST(BearingIntersectionTest, StationsAKilometreApartLookingInwardCrossHalfAKilometreNorth) {
  const double east = 1000 / kMetresPerLongitudeAt45;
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
      {90, 90, false, "parallel"},
  };
  for (const auto& c : cases) EXPECT_EQ(intersectBearings(c.b1, c.b2, 45, 45, 10, 10 + east).has_value(), c.crosses) << c.why;
}

TEST(BearingIntersectionTest, CrossingAngleIsFoldedIntoZeroToNinety) {
  // Station 2 due east of station 1; b1 north-east, b2 at 345°: raw 300 mod 180 = 120, folded to 60.
  const double east = 1000 / kMetresPerLongitudeAt45;
  const auto crossing = intersectBearings(45, 345, 45, 45, 10, 10 + east);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR(crossing->crossingAngle, 60, 1e-9);
}

TEST(BearingIntersectionTest, UncertaintyIsTheLongerDistanceTimesOneDegreeOverTheSine) {
  const BearingIntersection thirty{.crossingAngle = 30, .distanceFromFirst = 100, .distanceFromSecond = 300};
  EXPECT_NEAR(crossingUncertaintyMetres(thirty), 10.47, 0.005);
  const BearingIntersection square{.crossingAngle = 90, .distanceFromFirst = 1000, .distanceFromSecond = 400};
  EXPECT_NEAR(crossingUncertaintyMetres(square), 17.453292519943295, 1e-9);
  const BearingIntersection flat{.crossingAngle = 0, .distanceFromFirst = 1, .distanceFromSecond = 1};
  EXPECT_EQ(crossingUncertaintyMetres(flat), std::numeric_limits<double>::infinity());
}

TEST(BearingIntersectionTest, QualityByCrossingAngleOnBothSidesOfEachLimit) {
  const std::pair<double, FixQuality> cases[] = {
      {0, FixQuality::poor},     {10, FixQuality::poor},  {14.99, FixQuality::poor}, {15, FixQuality::fair},
      {20, FixQuality::fair},    {29.99, FixQuality::fair}, {30, FixQuality::good},  {45, FixQuality::good},
      {90, FixQuality::good},
  };
  for (const auto& [angle, quality] : cases) EXPECT_EQ(fixQualityOf(angle), quality) << angle;
}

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
    ASSERT_EQ(height.has_value(), c.height.has_value()) << c.angle << " " << c.distance;
    if (height) EXPECT_NEAR(*height, *c.height, 1e-9) << c.angle;
  }
}

TEST(BearingIntersectionTest, MeanHeightHasARangeOnlyWithBothStations) {
  const auto both = meanSubjectHeight(120, 100);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->mean, 110);
  EXPECT_EQ(both->low, 100);
  EXPECT_EQ(both->high, 120);
  const auto second = meanSubjectHeight(std::nullopt, 90);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->mean, 90);
  EXPECT_FALSE(second->low);
  EXPECT_FALSE(second->high);
  EXPECT_FALSE(meanSubjectHeight(std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace orvane::planning
