#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "astronomy/time_zones/zone_border_check.h"
#include "common/geo/geodesy.h"
#include "astronomy/time_zones/scoped_zone_tree.h"

namespace orvane::astro {
namespace {

using testing::ScopedZoneTree;

// 5 km of arc in degrees.
const double kSampleDegrees = kBorderSampleDistanceMetres / common::kSphereRadiusMetres * 180.0 / std::numbers::pi;

// Where the border check samples: 5 km along the cardinal bearings.
TEST(BorderSamples, FiveKilometresAlongTheCardinalBearings) {
  struct Case {
    double latitude, longitude, bearing;
    double expectedLatitude, expectedLongitude;
  };
  const Case cases[] = {
      {0.0, 10.0, 0.0, kSampleDegrees, 10.0},
      {0.0, 10.0, 90.0, 0.0, 10.0 + kSampleDegrees},
      {0.0, 10.0, 180.0, -kSampleDegrees, 10.0},
      {0.0, 10.0, 270.0, 0.0, 10.0 - kSampleDegrees},
      {60.0, 10.0, 0.0, 60.0 + kSampleDegrees, 10.0},
      // Eastwards at 60 degrees a degree of longitude is half as long, and the
      // great circle bends towards the equator.
      {60.0, 10.0, 90.0, 59.9999694, 10.0 + 2 * kSampleDegrees},
  };
  for (const Case& c : cases) {
    const common::GeoPoint p =
        common::destinationOnSphere(c.latitude, c.longitude, c.bearing, kBorderSampleDistanceMetres);
    EXPECT_NEAR(p.latitude, c.expectedLatitude, 1e-7) << c.latitude << " " << c.bearing;
    EXPECT_NEAR(p.longitude, c.expectedLongitude, 1e-6) << c.latitude << " " << c.bearing;
  }
  const common::GeoPoint east = common::destinationOnSphere(0.0, 179.99, 90.0, kBorderSampleDistanceMetres);
  EXPECT_NEAR(east.longitude, 179.99 + kSampleDegrees, 1e-9) << "not wrapped past 180";
}

// A tree that records where it was asked: Europe/Berlin south of latitude
// 50.02, Europe/Paris north of it.
std::vector<std::pair<double, double>>& probes() {
  static std::vector<std::pair<double, double>> list;
  return list;
}
int recordingTree(double lat, double lng) {
  probes().emplace_back(lat, lng);
  return lat < 50.02 ? 317 : 346;
}

TEST(IsNearZoneBorder, SamplesNorthEastSouthWestAndStopsAtTheFirstDifference) {
  ScopedZoneTree tree(recordingTree, recordingTree);

  probes().clear();
  EXPECT_FALSE(isNearZoneBorder("Europe/Berlin", 49.0, 10.0));
  ASSERT_EQ(probes().size(), 4u);
  EXPECT_GT(probes()[0].first, 49.0) << "north first";
  EXPECT_GT(probes()[1].second, 10.0) << "then east";
  EXPECT_LT(probes()[2].first, 49.0) << "then south";
  EXPECT_LT(probes()[3].second, 10.0) << "then west";

  probes().clear();
  EXPECT_TRUE(isNearZoneBorder("Europe/Berlin", 50.0, 10.0));
  EXPECT_EQ(probes().size(), 1u) << "the northern sample already differs";

  probes().clear();
  EXPECT_TRUE(isNearZoneBorder("Europe/Paris", 49.0, 10.0)) << "the given name is compared, not the place's zone";

  probes().clear();
  EXPECT_FALSE(isNearZoneBorder("Europe/Berlin", 0.0, 179.99));
  ASSERT_EQ(probes().size(), 4u);
  EXPECT_GT(probes()[1].second, 180.0) << "the eastern sample is looked up past 180";
}

// Without a tree the fixed-offset bands are the only borders.
TEST(IsNearZoneBorder, OnTheFallbackBands) {
  testing::ScopedZoneTree tree(nullptr, nullptr);
  EXPECT_FALSE(isNearZoneBorder("Etc/GMT", 0.0, 7.0));
  EXPECT_TRUE(isNearZoneBorder("Etc/GMT", 0.0, 7.46)) << "5 km east is past 7.5";
  EXPECT_TRUE(isNearZoneBorder("Etc/GMT", 0.0, std::numeric_limits<double>::quiet_NaN()))
      << "a sample without a zone counts as another zone";
}

}  // namespace
}  // namespace orvane::astro
