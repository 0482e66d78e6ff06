/*
 * Checks how cells of an aurora grid, given by longitude, latitude and a percentage, become
 * patches in an observer's sky with a bearing, distance, angular width and intensity. Cells that
 * are too weak, too far off in latitude, at the observer or below the horizon are dropped, and the
 * rest keep their input order. Distances are in metres on a sphere, angles in degrees.
 * auroraPatchElevation is checked on its own beside the distance limit, because its sign changes
 * between the kept and the dropped cell.
 */
#include "common/sky/core/aurora_sky_patches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::common {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Metres per degree of latitude on the sphere of 12,742 km diameter.
constexpr double kMetresPerDegree = 12742000 * std::numbers::pi / 360;

// Returns the patches alone and leaves the time of computation at its default; the last test
// passes a time itself.
std::vector<AuroraSkyPatch> patchesOf(std::vector<AuroraGridPoint> cells, double latitude, double longitude) {
  return computeAuroraSkyPatches(cells, latitude, longitude).patches;
}

TEST(AuroraSkyPatches, ACellBecomesAPatchWithItsDirectionWidthDistanceAndStrength) {
  const auto patches = patchesOf({{.longitude = 10, .latitude = 65, .value = 40}}, 60, 10);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_NEAR(patches[0].bearing, 0, 1e-9);
  EXPECT_NEAR(patches[0].distance, 5 * kMetresPerDegree, 1e-3);
  // Half a cell is 55,660 m at the equator and shrinks with the cosine of the latitude, to about
  // 23.5 km at 65 degrees. Seen from 556 km away, the whole cell spans about 4.8 degrees.
  EXPECT_NEAR(patches[0].angularWidth, 2 * std::atan2(std::cos(65 * kDegree) * 55660, 5 * kMetresPerDegree) / kDegree,
              1e-9);
  EXPECT_DOUBLE_EQ(patches[0].intensity, 0.4);

  // East along the same latitude; the bearing is brought into 0..360.
  const auto east = patchesOf({{.longitude = 15, .latitude = 60, .value = 50}}, 60, 10);
  ASSERT_EQ(east.size(), 1u);
  // The great circle to a point on the same northern latitude first leans towards the pole, so the
  // bearing is a little under 90, about 87.8. The western cell mirrors it at about 272.2.
  EXPECT_GT(east[0].bearing, 80);
  EXPECT_LT(east[0].bearing, 90);
  const auto west = patchesOf({{.longitude = 5, .latitude = 60, .value = 50}}, 60, 10);
  ASSERT_EQ(west.size(), 1u);
  EXPECT_NEAR(west[0].bearing, 360 - east[0].bearing, 1e-9);
}

TEST(AuroraSkyPatches, ProbabilityFromFivePercentAndClampedIntensity) {
  // All four cells share one place, so only their strength can separate them. 5 is the weakest
  // kept, as 0.05, and 150 is held at 1 instead of 1.5.
  const auto patches = patchesOf({{.longitude = 10, .latitude = 65, .value = 4},
                                  {.longitude = 10, .latitude = 65, .value = 4.9},
                                  {.longitude = 10, .latitude = 65, .value = 5},
                                  {.longitude = 10, .latitude = 65, .value = 150}},
                                 60, 10);
  ASSERT_EQ(patches.size(), 2u) << "4 and 4.9 (a whole 4) are never patches";
  EXPECT_DOUBLE_EQ(patches[0].intensity, 0.05);
  EXPECT_DOUBLE_EQ(patches[1].intensity, 1);
}

TEST(AuroraSkyPatches, TheLatitudeGapIsAtMost20Point6Degrees) {
  // On the sphere a gap of more than 20.6° is also more than 2292 km; only a
  // cell written past the pole (a latitude above 90, here about 80-110 km
  // from the observer) is near yet that far apart in latitude.
  EXPECT_EQ(patchesOf({{.longitude = 190, .latitude = 100.5, .value = 90}}, 80, 10).size(), 1u) << "20.5° apart";
  EXPECT_TRUE(patchesOf({{.longitude = 190, .latitude = 101, .value = 90}}, 80, 10).empty()) << "21° apart";
  EXPECT_TRUE(patchesOf({{.longitude = 10, .latitude = 60 + 20.5, .value = 90}}, 60, 10).empty())
      << "20.5° along the meridian is 2280 km: below the horizon";
}

TEST(AuroraSkyPatches, DistanceLimitsAndTheHorizon) {
  EXPECT_TRUE(patchesOf({{.longitude = 10, .latitude = 60, .value = 90}}, 60, 10).empty()) << "at the observer";
  // 2200 km is kept (400 km less 379.8 km of drop), 2260 km dropped (400.8 km of drop).
  const double keptLatitude = 40 + 2200000 / kMetresPerDegree;
  const double droppedLatitude = 40 + 2260000 / kMetresPerDegree;
  const auto kept = patchesOf({{.longitude = 0, .latitude = keptLatitude, .value = 50}}, 40, 0);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NEAR(kept[0].distance, 2200000, 1);
  EXPECT_GT(auroraPatchElevation(2200000), 0);
  EXPECT_TRUE(patchesOf({{.longitude = 0, .latitude = droppedLatitude, .value = 50}}, 40, 0).empty());
  EXPECT_LT(auroraPatchElevation(2260000), 0);
  // At almost no distance the full height of the aurora stands overhead, so the elevation tends to
  // 90 degrees.
  EXPECT_NEAR(auroraPatchElevation(0.0001), 90, 1e-3);
}

TEST(AuroraSkyPatches, Longitude359IsMinusOne) {
  const auto patches = patchesOf({{.longitude = 359, .latitude = 60, .value = 50}, {.longitude = 180, .latitude = 60, .value = 50}},
                                 60, 1);
  ASSERT_EQ(patches.size(), 1u) << "180 stays 180: far on the other side";
  // From longitude 1 to -1 is 2 degrees, so the haversine formula uses half of that, 1 degree:
  // about 111 km. Without the wrap the gap would be 358 degrees and the bearing could point the
  // wrong way.
  EXPECT_NEAR(patches[0].distance, 12742000 * std::asin(std::cos(60 * kDegree) * std::sin(kDegree)), 1);
  EXPECT_GT(patches[0].bearing, 180) << "to the west";
}

TEST(AuroraSkyPatches, PatchesKeepTheGridOrderAndTheTimeOfComputation) {
  const base::DateTime at = base::DateTime::local(2026, 12, 16, 22);
  // The farther and weaker cell is given first, so sorting by distance or by strength would swap
  // the two and fail.
  const AuroraSkyPatches result = computeAuroraSkyPatches(
      {{.longitude = 10, .latitude = 66, .value = 30}, {.longitude = 10, .latitude = 62, .value = 60}}, 60, 10, at);
  ASSERT_EQ(result.patches.size(), 2u);
  EXPECT_DOUBLE_EQ(result.patches[0].intensity, 0.3);
  EXPECT_DOUBLE_EQ(result.patches[1].intensity, 0.6);
  EXPECT_EQ(result.computedAt, at);
}

}  // namespace
}  // namespace orvane::common
