/*
 * Checks when a point counts as standing on a camera marker. A footprint decides alone if there is
 * one; otherwise a circle around the marker does, sized by its width.
 */
#include "planning/map_overlays/core/camera_marker_rules.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"

namespace orvane::planning {
namespace {

constexpr double kMetreOfLatitude = 1 / 111195.0802335329;  // on the mean sphere

common::GeoPoint north(const common::GeoPoint& from, double metres) {
  return {from.latitude + metres * kMetreOfLatitude, from.longitude};
}

TEST(CameraMarkerRules, StandingRadiusIsHalfTheWidthButAtLeastOneMetre) {
  const common::GeoPoint marker{45, 6};
  struct Row {
    std::optional<double> width;
    double metres;
    bool stands;
  };
  // A width of 0.8 m would give a radius of 0.4 m, so the minimum of 1 m applies, as it does
  // without a width; 40 m gives 20 m.
  const Row rows[] = {
      {0.8, 0.9, true}, {0.8, 1.1, false}, {std::nullopt, 0.9, true}, {std::nullopt, 1.1, false},
      {40, 19.9, true}, {40, 20.1, false},
  };
  for (const Row& row : rows) {
    const auto point = north(marker, row.metres);
    EXPECT_EQ(standsOnCameraMarkerShape(std::nullopt, marker, row.width, point), row.stands)
        << row.width.value_or(-1) << " " << row.metres;
  }
  EXPECT_NEAR(common::haversineDistanceMeters(marker, north(marker, 10)), 10, 1e-6);
}

TEST(CameraMarkerRules, AFootprintIgnoresTheWidth) {
  const common::GeoPoint marker{45, 6};
  const std::vector<std::vector<common::GeoPoint>> footprint{
      {{45.0001, 6.0001}, {45.0001, 6.0002}, {45.0002, 6.0002}, {45.0002, 6.0001}, {45.0001, 6.0001}}};
  // The footprint begins about 11 m north of the marker, so this point is outside, although the
  // width would allow 50 m.
  EXPECT_FALSE(standsOnCameraMarkerShape(footprint, marker, 100, north(marker, 0.5)));
  EXPECT_TRUE(standsOnCameraMarkerShape(footprint, marker, std::nullopt, {45.00015, 6.00015}));
  // An empty footprint is still a footprint: it contains nothing, not even the marker.
  EXPECT_FALSE(standsOnCameraMarkerShape(std::vector<std::vector<common::GeoPoint>>{}, marker, 100, marker));
}

}  // namespace
}  // namespace orvane::planning
