#include "common/terrain/core/terrain_horizon_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace orvane::common {
namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Flat ground at 0 m with a 1000 m wall from 10 km to 11 km north of the
// origin (a band of latitude), nothing known south of 0.3° S.
class RidgeGrid : public ElevationGrid {
 public:
  std::optional<double> elevationAt(double latitude, double) const override {
    if (latitude < -0.3) return std::nullopt;
    const double north = latitude * 111'195.0;
    return north >= 10'000 && north <= 11'000 ? 1000.0 : 0.0;
  }
};

class UnknownGrid : public ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return std::nullopt; }
};

TEST(TerrainHorizonProfile, RidgeFlatGroundAndUnknownAzimuths) {
  const std::vector<double> profile = terrainHorizonProfile(RidgeGrid{}, GeoPoint{0, 0});
  ASSERT_EQ(profile.size(), 360u);
  // The wall's nearest sample at 10.2 km (steps of 300 m) sets the north horizon.
  const double d = 10'200;
  EXPECT_NEAR(profile[0], std::atan2(1000 - 0.87 * d * d / 12'742'000.0, d) * kDegreesPerRadian, 0.05);
  EXPECT_GT(profile[0], 5.0);
  // East: flat ground; the curved Earth keeps every sample just below the eye.
  EXPECT_LT(profile[90], 0.0);
  EXPECT_GT(profile[90], -0.01);
  // South: ground unknown beyond 0.3°, the known first 33 km still drop away.
  EXPECT_LT(profile[180], 0.0);
}

TEST(TerrainHorizonProfile, UnknownGroundAtThePlaceIsFlat) {
  const std::vector<double> profile = terrainHorizonProfile(UnknownGrid{}, GeoPoint{45, 7});
  ASSERT_EQ(profile.size(), 360u);
  for (const double altitude : profile) EXPECT_EQ(altitude, 0.0);
}

}  // namespace
}  // namespace orvane::common
