#include "home/sky_search/core/terrain_profile_horizon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "common/geo/geodesy.h"

namespace orvane::home {
namespace {

// Ground given by a function of the distance east of the origin (metres);
// unknown where the function answers none.
class EastwardGround final : public common::ElevationGrid {
 public:
  explicit EastwardGround(std::function<std::optional<double>(double metresEast)> height)
      : height_(std::move(height)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    const double east = common::geodesicDistance(kOrigin, {kOrigin.latitude, longitude});
    (void)latitude;
    return height_(longitude >= kOrigin.longitude ? east : -east);
  }
  static constexpr common::GeoPoint kOrigin{46.0, 7.0};

 private:
  std::function<std::optional<double>(double)> height_;
};

TEST(TerrainProfileHorizon, FlatSeaSinksBelowTheEyeAndARidgeRisesAboveIt) {
  const EastwardGround sea([](double) { return 0.0; });
  const std::optional<double> flat = terrainProfileHorizon(sea, 2, 60'000, EastwardGround::kOrigin, 90);
  ASSERT_TRUE(flat.has_value());
  EXPECT_LT(*flat, 0) << "the curvature outweighs the refraction lift";
  EXPECT_GT(*flat, -0.1);

  // A 500 m ridge 10 km east, the eye 2 m above a plain at 100 m.
  const EastwardGround ridge([](double east) { return std::abs(east - 10'000) < 200 ? 500.0 : 100.0; });
  const std::optional<double> angle = terrainProfileHorizon(ridge, 2, 60'000, EastwardGround::kOrigin, 90);
  ASSERT_TRUE(angle.has_value());
  const double expected = std::atan2(398, 9'800) * 180 / std::numbers::pi;
  EXPECT_NEAR(*angle, expected, 0.1);

  // Looking west, the ridge is behind the eye.
  const std::optional<double> away = terrainProfileHorizon(ridge, 2, 60'000, EastwardGround::kOrigin, 270);
  ASSERT_TRUE(away.has_value());
  EXPECT_LT(*away, 0);
}

TEST(TerrainProfileHorizon, UnknownGroundOrAShortProfileGivesNoHorizon) {
  const EastwardGround sea([](double) { return 0.0; });
  EXPECT_FALSE(terrainProfileHorizon(sea, 2, 80, EastwardGround::kOrigin, 90).has_value())
      << "shorter than one 90 m step";
  const EastwardGround nearOnly([](double east) -> std::optional<double> {
    if (east > 30'000) return std::nullopt;
    return 0.0;
  });
  EXPECT_FALSE(terrainProfileHorizon(nearOnly, 2, 60'000, EastwardGround::kOrigin, 90).has_value())
      << "the far end is unknown";
  const EastwardGround farOnly([](double east) -> std::optional<double> {
    if (std::abs(east) < 1) return std::nullopt;
    return 0.0;
  });
  EXPECT_FALSE(terrainProfileHorizon(farOnly, 2, 60'000, EastwardGround::kOrigin, 90).has_value())
      << "the ground under the eye is unknown";
}

}  // namespace
}  // namespace orvane::home
