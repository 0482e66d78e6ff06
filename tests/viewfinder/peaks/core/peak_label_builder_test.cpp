/*
 * Builds single labels with buildPeakLabel from a peak record, an eye and two height samplers, one
 * for the near scene and one for far terrain. The samplers are lambdas with invented ground, and
 * the far one logs its calls, so the test can tell which source gave a height. One peak at 10 km
 * is tried on open ground and then behind a wall; another at 60 km has far terrain only.
 */
#include "viewfinder/peaks/core/peak_label_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEyeLatitude = 46.5, kEyeLongitude = 8.0;

common::PeakRecord peakAt(double distance, double bearingDegrees, double elevation, std::string name = "Top") {
  const common::GeoPoint p = common::destinationPoint({kEyeLatitude, kEyeLongitude}, distance, bearingDegrees);
  // The id comes from the distance, so peaks at different distances get different ids.
  return {.objectId = "p" + std::to_string(distance),
          .name = std::move(name),
          .latitude = p.latitude,
          .longitude = p.longitude,
          .elevation = elevation};
}

TEST(PeakLabelBuilder, ALabelStandsOnTheTerrainAtThePeakUnlessTheTerrainHidesIt) {
  const common::PeakRecord candidate = [] {
    common::PeakRecord c = peakAt(10000, 90, 1500, "Hoher Kopf");
    c.localName = "Alto Capo";
    c.viewScore = 0.7;
    return c;
  }();
  PeakLabelEye eye{
      .latitude = kEyeLatitude, .longitude = kEyeLongitude, .eyeHeight = 501.7, .ground = 500, .searchRadius = 650000};
  std::vector<std::pair<double, double>> farAsks;
  const PeakHeightSampler far = [&](double latitude, double longitude) -> std::optional<double> {
    farAsks.emplace_back(latitude, longitude);
    return std::nullopt;
  };
  // The summit is 20 m lower here than in the record, which separates the two heights: the label's
  // elevation must stay 1500 while its up follows the sampled 1480.
  const PeakHeightSampler scene = [&](double latitude, double longitude) -> std::optional<double> {
    if (std::fabs(latitude - candidate.latitude) < 1e-9 && std::fabs(longitude - candidate.longitude) < 1e-9)
      return 1480;
    return 500;
  };
  const std::optional<VisiblePeak> label = buildPeakLabel(far, scene, candidate, eye);
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(label->name, "Alto Capo");
  EXPECT_EQ(label->elevation, 1500);
  EXPECT_EQ(label->viewScore, 0.7);
  EXPECT_NEAR(label->distance, 10000, 10);
  EXPECT_NEAR(label->east, 10000, 10);
  EXPECT_NEAR(label->north, 0, 10);
  // At the sampled 1480 m less the curvature drop (10 km: 7.8 m, less 13 % refraction).
  EXPECT_LT(label->up, 1480);
  // The expected drop is 7.8 * 0.87 = 6.8 m, so up should be near 1473.
  EXPECT_GT(label->up, 1480 - 8);
  EXPECT_TRUE(label->shown);
  // The top's angle less the highest-looking ground sample's, the last before 9600 m.
  EXPECT_NEAR(label->clearance, 0.09948331299443855, 1e-5);
  EXPECT_TRUE(farAsks.empty()) << "every sample had the scene's height";

  // A 3000 m wall halfway hides it.
  const PeakHeightSampler walled = [&](double latitude, double longitude) -> std::optional<double> {
    // Turns longitude into metres east of the eye, at 111320 m per degree shrunk by the cosine of
    // the latitude. The line to the peak runs east, so this is also the distance along it.
    const double east = (longitude - kEyeLongitude) * 111320 * std::cos(kEyeLatitude * kPi / 180);
    // The sight line is only about 1000 m high here, far below the wall. value() cannot throw,
    // since the scene sampler has a height everywhere.
    return east > 4000 && east < 6000 ? 3000 : scene(latitude, longitude).value();
  };
  EXPECT_FALSE(buildPeakLabel(far, walled, candidate, eye).has_value());

  // An unnamed localized name leaves the name; beyond 40 km the far sampler answers for the peak.
  common::PeakRecord distant = peakAt(60000, 90, 1900, "Fernhorn");
  distant.localName = "";
  eye.eyeHeight = 1000;
  const PeakHeightSampler farTerrain = [&](double latitude, double longitude) -> std::optional<double> {
    farAsks.emplace_back(latitude, longitude);
    // Comparing longitude is enough to find the summit, as longitude grows steadily along a line
    // running east.
    return std::fabs(longitude - distant.longitude) < 1e-9 ? 2000 : 0;
  };
  // With no scene height anywhere, the label can be built from the far sampler alone.
  const PeakHeightSampler nothing = [](double, double) { return std::optional<double>(); };
  const std::optional<VisiblePeak> far60 = buildPeakLabel(farTerrain, nothing, distant, eye);
  ASSERT_TRUE(far60.has_value());
  EXPECT_EQ(far60->name, "Fernhorn");
  EXPECT_EQ(far60->elevation, 1900);
  // 2000 m less 60 km of curvature (282.5 m less 13 %: 245.8 m).
  EXPECT_NEAR(far60->up, 2000 - 245.8, 2);
  EXPECT_FALSE(farAsks.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
