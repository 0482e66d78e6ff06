#include "planning/alignment/core/lookout_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::planning {
namespace {

constexpr double kMetresPerDegree = 6'378'137.0 * std::numbers::pi / 180.0;
const common::GeoPoint kSubject{0.0, 0.0};

double westOf(double longitude) { return -longitude * kMetresPerDegree; }

// The profile west of a 100 m tower, every 90.17 m to 4959 m (55 steps), over
// a plain with a 20 m wall from 900 to 1100 m: beyond the wall the tower
// shows more than two thirds only from about 2.4 km on (the wall's line
// reaches the tower at 1.5 + 18.5 d / (d - 1000) m).
struct WalledProfile {
  TerrainHorizonProbe probe{[](double, double longitude) -> std::optional<double> {
                              const double d = westOf(longitude);
                              return d >= 900 && d <= 1100 ? 20.0 : 0.0;
                            },
                            1.5, 100'000};
  SightProfile profile = *sampleTerrainProfile(probe, kSubject, common::destinationPoint(kSubject, 4960, 270));
};

TEST(LookoutScannerTest, EachRunOfClearSamplesGivesItsFarthestSample) {
  const WalledProfile walled;
  const std::vector<SightProfileSample>& samples = walled.profile.samples;
  ASSERT_EQ(samples.size(), 56u);
  const auto hits = lookoutsAlongProfile(walled.probe, walled.profile, 0, -1, 100);
  ASSERT_EQ(hits.size(), 2u);
  // The far run starts at the profile's end; the near one on the wall's top
  // (its last sample, the 12th), whose eye 1.5 m above the wall looks past
  // the wall's first sample (the 10th) onto the tower above about 12.5 m.
  EXPECT_EQ(hits[0].point.longitude, samples.back().point.longitude);
  EXPECT_GT(hits[0].visibleFraction, 2.0 / 3.0);
  EXPECT_EQ(hits[1].point.longitude, samples[12].point.longitude);
  const double onWall = samples[12].distance, wallEdge = samples[10].distance;
  ASSERT_EQ(samples[10].elevation, 20);
  ASSERT_EQ(samples[9].elevation, 0);
  const double hiddenBelow = 21.5 - 1.5 * onWall / (onWall - wallEdge);
  EXPECT_NEAR(hits[1].visibleFraction, 1 - hiddenBelow / 100, 0.01);
  // Just behind the wall the tower is hidden.
  EXPECT_EQ(subjectVisibleFraction(walled.probe, walled.profile, 13, 100), 0);

  // Only the wall rises more than 10 m above the tower's ground; a rise of
  // exactly the wall's 20 m does not count.
  const auto raised = lookoutsAlongProfile(walled.probe, walled.profile, 0, 10, 100);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].point.longitude, samples[12].point.longitude);
  EXPECT_TRUE(lookoutsAlongProfile(walled.probe, walled.profile, 0, 20, 100).empty());

  // The minimum distance is exclusive: from the last sample's distance on, nothing.
  EXPECT_TRUE(lookoutsAlongProfile(walled.probe, walled.profile, 4960, -1, 100).empty());
  const auto farOnly = lookoutsAlongProfile(walled.probe, walled.profile, 2000, -1, 100);
  ASSERT_EQ(farOnly.size(), 1u);
  EXPECT_EQ(farOnly[0].point.longitude, samples.back().point.longitude);

  // A run that reaches the subject's own sample is never reported, and a
  // profile of one sample gives nothing.
  EXPECT_TRUE(lookoutsAlongProfile(walled.probe, walled.profile, -1, -1, 100).size() == 1);
  SightProfile single;
  single.samples.push_back(samples.front());
  EXPECT_TRUE(lookoutsAlongProfile(walled.probe, single, 0, -1, 100).empty());
}

TEST(LookoutScannerTest, AConeSeenFromAllRoundGivesOneLookoutPerDegree) {
  // A summit of 1000 m falling 0.1 m per metre; a 10 m mast on top is in
  // sight from everywhere on the straight flank within 5 km.
  const LookoutScanner scanner{[](double latitude, double longitude) -> std::optional<double> {
    return std::max(0.0, 1000 - 0.1 * std::hypot(latitude, longitude) * kMetresPerDegree);
  }};
  const auto hits = scanLookouts(scanner, {kSubject, 10, 0, 5000, -1});
  ASSERT_EQ(hits.size(), 360u);
  for (int azimuth = 0; azimuth < 360; azimuth += 45) {
    const auto& hit = hits[static_cast<std::size_t>(azimuth)];
    EXPECT_NEAR(common::geodesicDistance(kSubject, hit.point), 5000, 1) << azimuth;
    const double bearing = common::vincentyBearing(kSubject, hit.point);
    EXPECT_NEAR(std::remainder(bearing - azimuth, 360.0), 0, 0.01) << azimuth;
  }
  // Nothing around the summit rises above it, and nothing lies beyond the profiles.
  EXPECT_TRUE(scanLookouts(scanner, {kSubject, 10, 0, 5000, 0}).empty());
  EXPECT_TRUE(scanLookouts(scanner, {kSubject, 10, 5001, 5000, -1}).empty());
}

TEST(LookoutScannerTest, ScansStopBeyondEightyFiveDegrees) {
  const LookoutScanner plain{[](double, double) -> std::optional<double> { return 0.0; }};
  EXPECT_FALSE(scanLookouts(plain, {{85.0, 10.0}, 50, 0, 1000, -1}).empty());
  EXPECT_TRUE(scanLookouts(plain, {{85.000001, 10.0}, 50, 0, 1000, -1}).empty());
  EXPECT_TRUE(scanLookouts(plain, {{-85.000001, 10.0}, 50, 0, 1000, -1}).empty());
}

}  // namespace
}  // namespace orvane::planning
