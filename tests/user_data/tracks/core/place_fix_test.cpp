/*
 * Feeds made-up position fixes to findAveragedPosition and findWalkedCentre and checks the place
 * or the failure reason they return. Fixes are laid out in metres around a known centre, singly by
 * fixAt or in a ring by arc, and stored as degrees. metresBetween turns an answer back into
 * metres, so expectPlace can take its tolerance in metres. Limits on the number of fixes are
 * checked with one input just below and one on the limit.
 */
#include "user_data/tracks/core/place_fix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::user_data {
namespace {

// Has to match the scale buildLocalPlaneFrame reports almost to the last bit, because a test below
// compares the two with EXPECT_DOUBLE_EQ.
constexpr double kMetresPerDegree = 111195.0802335329;

// A fix `east` and `north` metres from (latitude, longitude).
KmlPoint fixAt(double latitude, double longitude, double east, double north) {
  KmlPoint p;
  p.latitude = latitude + north / kMetresPerDegree;
  // The remainder brings the sum back into -180..180, so a fix 3 m east of longitude 180 is stored
  // just above -180.
  p.longitude =
      std::remainder(longitude + east / (kMetresPerDegree * std::cos(latitude * std::numbers::pi / 180)), 360.0);
  return p;
}

// `count` fixes on a circle of `radius` m around the centre, from 0° through `sweepDegrees`.
std::vector<KmlPoint> arc(double latitude, double longitude, double radius, int count, double sweepDegrees,
                          bool lastOnSweep = false) {
  std::vector<KmlPoint> fixes;
  // Dividing by count keeps the last fix of a full circle off the first: 8 fixes over 360° are 45°
  // apart and end at 315°. With lastOnSweep the last fix lies on the end of the sweep, so 20 fixes
  // over 270° are 270/19, about 14.2°, apart; count must then be at least 2.
  const double step = sweepDegrees / (lastOnSweep ? count - 1 : count);
  for (int i = 0; i < count; ++i) {
    const double a = i * step * std::numbers::pi / 180;
    fixes.push_back(fixAt(latitude, longitude, radius * std::cos(a), radius * std::sin(a)));
  }
  return fixes;
}

double metresBetween(const PlaceFix& fix, double latitude, double longitude) {
  // Takes the short way round: 179.999 and -179.999 are 0.002° apart, not 359.998°.
  const double dLon = std::remainder(fix.longitude - longitude, 360.0);
  return std::hypot((fix.latitude - latitude) * kMetresPerDegree,
                    dLon * kMetresPerDegree * std::cos(latitude * std::numbers::pi / 180));
}

void expectPlace(const PlaceFixResult& result, double latitude, double longitude, double toleranceMetres) {
  // The failure text is evaluated only when the assertion fails, so its std::get never runs on a
  // successful result. A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_TRUE(std::holds_alternative<PlaceFix>(result))
      << "failed with reason " << static_cast<int>(std::get<PlaceFixFailure>(result).reason);
  EXPECT_LT(metresBetween(std::get<PlaceFix>(result), latitude, longitude), toleranceMetres);
}

void expectFailure(const PlaceFixResult& result, PlaceFixFailureReason reason) {
  ASSERT_TRUE(std::holds_alternative<PlaceFixFailure>(result));
  EXPECT_EQ(std::get<PlaceFixFailure>(result).reason, reason);
}

// The keys are looked up by the reason's integer value, so the enumerators and the key array must
// keep the same order.
TEST(PlaceFixTest, FailureMessagesFollowTheReasons) {
  EXPECT_EQ(kPlaceFixFailureMessageKeys[static_cast<int>(PlaceFixFailureReason::tooFewPoints)], "trk_center_too_few");
  EXPECT_EQ(kPlaceFixFailureMessageKeys[static_cast<int>(PlaceFixFailureReason::notAround)], "trk_center_not_around");
  EXPECT_EQ(kPlaceFixFailureMessageKeys[static_cast<int>(PlaceFixFailureReason::notCircular)],
            "trk_center_not_circular");
  EXPECT_EQ(kPlaceFixFailureMessageKeys[static_cast<int>(PlaceFixFailureReason::degenerate)],
            "trk_center_degenerate");
  EXPECT_EQ(kPlaceFixFailureMessageKeys[static_cast<int>(PlaceFixFailureReason::moved)], "trk_center_moved");
}

TEST(PlaceFixTest, LocalFrameAveragesLongitudesAcrossTheAntimeridian) {
  KmlPoint east;
  east.latitude = 10;
  east.longitude = 179.9;
  KmlPoint west = east;
  west.longitude = -179.9;
  const auto frame = buildLocalPlaneFrame({east, west});
  // A plain mean of 179.9 and -179.9 would be 0, on the far side of the globe. Either sign of 180
  // is the same meridian, hence the abs.
  EXPECT_NEAR(std::abs(frame.originLongitude), 180, 1e-9);
  EXPECT_DOUBLE_EQ(frame.originLatitude, 10);
  EXPECT_DOUBLE_EQ(frame.metresPerDegreeLatitude, kMetresPerDegree);
  EXPECT_NEAR(frame.metresPerDegreeLongitude, kMetresPerDegree * std::cos(10 * std::numbers::pi / 180), 1e-9);
}

TEST(PlaceFixTest, AverageNeedsThirtyFixes) {
  std::vector<KmlPoint> fixes(29, fixAt(47.5, 8.5, 0, 0));
  expectFailure(findAveragedPosition(fixes), PlaceFixFailureReason::tooFewPoints);
  fixes.push_back(fixes.back());
  expectPlace(findAveragedPosition(fixes), 47.5, 8.5, 1e-3);
}

TEST(PlaceFixTest, AverageOfScatteredFixesIsTheirMedianPlace) {
  std::vector<KmlPoint> fixes;
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2.4;  // a spread of about 2 m in every direction
    fixes.push_back(fixAt(-33.9, 151.2, 2 * std::cos(a), 2 * std::sin(a)));
  }
  // A mean of the 41 fixes would move by about 80 / 41 = 1.95 m and miss the 1.5 m tolerance
  // below.
  fixes.push_back(fixAt(-33.9, 151.2, 80, 0));  // one wild fix barely moves a median
  expectPlace(findAveragedPosition(fixes), -33.9, 151.2, 1.5);
}

TEST(PlaceFixTest, AverageRejectsFixesTakenWhileMoving) {
  std::vector<KmlPoint> fixes;
  for (int i = 0; i < 40; ++i) {
    // Two equal groups 20 m apart, each only 2 m in radius. The single fix 80 m away in the test
    // above is tolerated; a shift of half the fixes is not.
    const double east = i < 20 ? 0 : 20;
    fixes.push_back(fixAt(47.5, 8.5, east + 2 * std::cos(i * 1.7), 2 * std::sin(i * 1.7)));
  }
  expectFailure(findAveragedPosition(fixes), PlaceFixFailureReason::moved);
}

TEST(PlaceFixTest, AverageAcrossTheAntimeridianStaysThere) {
  std::vector<KmlPoint> fixes;
  for (int i = 0; i < 30; ++i) fixes.push_back(fixAt(0, 180, 3 * std::cos(i * 2.4), 3 * std::sin(i * 2.4)));
  const auto result = findAveragedPosition(fixes);
  ASSERT_TRUE(std::holds_alternative<PlaceFix>(result));
  EXPECT_NEAR(std::abs(std::get<PlaceFix>(result).longitude), 180, 1e-4);
}

TEST(PlaceFixTest, CentreNeedsEightFixes) {
  expectFailure(findWalkedCentre(arc(47.5, 8.5, 30, 7, 360)), PlaceFixFailureReason::tooFewPoints);
  expectPlace(findWalkedCentre(arc(47.5, 8.5, 30, 8, 360)), 47.5, 8.5, 0.01);
}

TEST(PlaceFixTest, ClosedLoopWithoutWindingIsDegenerate) {
  std::vector<KmlPoint> fixes;
  for (int i = 0; i <= 10; ++i) fixes.push_back(fixAt(47.5, 8.5, i * 10, 0));
  for (int i = 9; i >= 0; --i) fixes.push_back(fixAt(47.5, 8.5, i * 10, 0.5));
  expectFailure(findWalkedCentre(fixes), PlaceFixFailureReason::degenerate);
}

TEST(PlaceFixTest, OpenArcsAreFittedOnlyWhenTheyGoMostOfTheWayRound) {
  // The ends of this arc are about 57 m apart, so the path is open and still accepted.
  expectPlace(findWalkedCentre(arc(47.5, 8.5, 40, 20, 270, true)), 47.5, 8.5, 0.05);
  expectFailure(findWalkedCentre(arc(47.5, 8.5, 40, 20, 150, true)), PlaceFixFailureReason::notAround);
}

TEST(PlaceFixTest, OpenSpiralIsNotCircular) {
  // Winds 300° around its middle, but its radius grows from 10 m to 80 m.
  std::vector<KmlPoint> fixes;
  for (int i = 0; i <= 30; ++i) {
    const double a = i * 10 * std::numbers::pi / 180;
    const double r = 10 + 70.0 * i / 30;
    fixes.push_back(fixAt(47.5, 8.5, r * std::cos(a), r * std::sin(a)));
  }
  // More of a turn than the 270° arc accepted above, so it is the uneven radius that has to be
  // refused.
  expectFailure(findWalkedCentre(fixes), PlaceFixFailureReason::notCircular);
}

}  // namespace
}  // namespace orvane::user_data
