#include "weather/camera_cloud/core/camera_place_sun_direction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

TEST(CameraPlaceSunDirectionTest, DirectionVectorsAlongTheLocalAxes) {
  struct Case {
    common::GeoPoint place;
    double altitude;
    double azimuth;
    common::Vec3 expected;
  };
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {{0, 0}, 90, 0, {1, 0, 0}},    // up at (0, 0) is the x axis
      {{0, 0}, 0, 0, {0, 0, 1}},     // north
      {{0, 0}, 0, 90, {0, 1, 0}},    // east
      {{0, 0}, 0, 180, {0, 0, -1}},  // south
      {{0, 90}, 0, 90, {-1, 0, 0}},  // east at longitude 90
      {{90, 0}, 90, 0, {0, 0, 1}},   // up at the pole
      {{0, 0}, 45, 90, {h, h, 0}},
  };
  for (const Case& c : cases) {
    const common::Vec3 v = directionVectorAtPlace(c.place, c.altitude, c.azimuth);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(v[i], c.expected[i], 1e-12) << c.place.latitude << "," << c.place.longitude << " axis " << i;
    }
  }
  const common::Vec3 any = directionVectorAtPlace({47.3, 8.5}, 12.5, 231);
  EXPECT_NEAR(any[0] * any[0] + any[1] * any[1] + any[2] * any[2], 1.0, 1e-12);
}

TEST(CameraPlaceSunDirectionTest, TheDateTimesFieldsAreReadAsUtc) {
  testing::ScopedTimeZone zone("Asia/Tokyo");
  const common::GeoPoint greenwich{51.48, 0.0};
  // Noon at the June solstice: the Sun due south, 90 - 51.48 + 23.44 high.
  const CameraPlaceSunDirection utcNoon = cameraPlaceSunDirection(greenwich, base::DateTime::utc(2024, 6, 20, 12, 2));
  EXPECT_NEAR(utcNoon.azimuth, 180, 1.0);
  EXPECT_NEAR(utcNoon.altitude, 90 - 51.48 + 23.44, 0.3);
  // The same fields in the device zone give the same Sun: no zone shift.
  const CameraPlaceSunDirection localNoon =
      cameraPlaceSunDirection(greenwich, base::DateTime::local(2024, 6, 20, 12, 2));
  EXPECT_DOUBLE_EQ(localNoon.altitude, utcNoon.altitude);
  EXPECT_DOUBLE_EQ(localNoon.azimuth, utcNoon.azimuth);
  // Milliseconds count as a fraction of a second.
  const CameraPlaceSunDirection later =
      cameraPlaceSunDirection(greenwich, base::DateTime::utc(2024, 6, 20, 18, 0, 0, 500));
  const CameraPlaceSunDirection earlier = cameraPlaceSunDirection(greenwich, base::DateTime::utc(2024, 6, 20, 18, 0));
  EXPECT_LT(later.altitude, earlier.altitude) << "the afternoon Sun sinks";
}

}  // namespace
}  // namespace orvane::weather
