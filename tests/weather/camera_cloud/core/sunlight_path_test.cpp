#include "weather/camera_cloud/core/sunlight_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "astronomy/engine/erfa_reference.h"
#include "weather/camera_cloud/core/camera_place_sun_direction.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"

namespace orvane::weather {
namespace {

constexpr double kR = 6'371'000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The straight ray on the sphere, with no parabola: from a cloud at `height`
// towards the Sun at elevation `alt` + 0.6 degrees, the surface distance to
// where it meets the ground or climbs through 14 km.
SunlightPath exactRay(double height, double alt) {
  const double e = (alt + 0.6) * std::numbers::pi / 180;
  const double r0 = kR + height;
  const double b = r0 * std::sin(e);
  const auto surface = [&](double s) { return kR * std::atan2(s * std::cos(e), r0 + s * std::sin(e)); };
  if (e < 0 && r0 * std::cos(e) <= kR) {
    return {surface(-b - std::sqrt(b * b - (r0 * r0 - kR * kR))), SunlightPathEnd::ground};
  }
  const double top = kR + 14'000;
  return {surface(-b + std::sqrt(b * b - (r0 * r0 - top * top))), SunlightPathEnd::aboveWeather};
}

TEST(SunlightPath, KnownSunsetCasesAgreeWithTheStraightRay) {
  struct Case {
    double height;
    double alt;
    double distance;
    SunlightPathEnd end;
  };
  const Case cases[] = {
      {1460, -2, 80'600, SunlightPathEnd::ground},
      {1460, 10, 65'200, SunlightPathEnd::aboveWeather},
      {15'000, 5, 0, SunlightPathEnd::aboveWeather},
      {9160, -3, 631'700, SunlightPathEnd::aboveWeather},
      {9160, -3.5, 700'000, SunlightPathEnd::cap},  // the ray would reach 14 km at about 730 km
      {9160, -4, 215'600, SunlightPathEnd::ground},
  };
  for (const Case& c : cases) {
    const SunlightPath path = sunlightPath(c.height, c.alt);
    EXPECT_EQ(path.end, c.end) << c.height << " m, " << c.alt << " deg";
    EXPECT_NEAR(path.distance, c.distance, 100) << c.height << " m, " << c.alt << " deg";
    if (c.end == SunlightPathEnd::cap || c.height >= 14'000) continue;
    // The parabola stays within half a percent of the straight ray.
    const SunlightPath ray = exactRay(c.height, c.alt);
    EXPECT_EQ(ray.end, c.end) << c.height << " m, " << c.alt << " deg";
    EXPECT_NEAR(path.distance, ray.distance, 0.005 * ray.distance) << c.height << " m, " << c.alt << " deg";
  }
  EXPECT_GT(exactRay(9160, -3.5).distance, 700'000);
}

TEST(SunlightPath, BoundariesOnBothSides) {
  // The ray just grazes the ground (d = 0) for a cloud at t^2 R / 2 with t = tan(-2.4 deg).
  const double t = std::tan(-2.4 * std::numbers::pi / 180);
  const double grazing = t * t * kR / 2;
  const SunlightPath below = sunlightPath(grazing - 1, -3);
  EXPECT_EQ(below.end, SunlightPathEnd::ground);
  EXPECT_NEAR(below.distance, 263'450, 100);
  const SunlightPath above = sunlightPath(grazing + 1, -3);
  EXPECT_EQ(above.end, SunlightPathEnd::aboveWeather);
  EXPECT_GT(above.distance, 600'000);

  // At the weather top with the Sun's ray level (t = 0) the path is empty; just
  // under the top it runs sqrt(2 R dh); with the ray falling (t < 0) even a
  // cloud at the top needs a path.
  EXPECT_EQ(sunlightPath(14'000, -0.6), (SunlightPath{0, SunlightPathEnd::aboveWeather}));
  EXPECT_EQ(sunlightPath(13'999, -0.6).end, SunlightPathEnd::aboveWeather);
  EXPECT_NEAR(sunlightPath(13'999, -0.6).distance, std::sqrt(2 * kR), 1e-6);
  EXPECT_EQ(sunlightPath(14'000, -0.7).end, SunlightPathEnd::aboveWeather);
  EXPECT_NEAR(sunlightPath(14'000, -0.7).distance, -2 * kR * std::tan(-0.1 * std::numbers::pi / 180), 1e-6);

  // A ground hit beyond 700 km is cut to the cap: the ray just grazing past a
  // cloud at 50 km meets the ground about sqrt(2 R h) = 798 km away.
  const double steep = std::atan(-std::sqrt(2 * 50'000 / kR) * 1.0001) * 180 / std::numbers::pi - 0.6;
  EXPECT_EQ(sunlightPath(50'000, steep), (SunlightPath{700'000, SunlightPathEnd::cap}));
  // At sea level nothing is shadowed from below: the ray climbs to 14 km.
  EXPECT_EQ(sunlightPath(0, -2).end, SunlightPathEnd::aboveWeather);
}

TEST(SunlightPath, NotANumberIsCutToTheCap) {
  EXPECT_EQ(sunlightPath(kNaN, 5), (SunlightPath{700'000, SunlightPathEnd::cap}));
  EXPECT_EQ(sunlightPath(1460, kNaN), (SunlightPath{700'000, SunlightPathEnd::cap}));
}

TEST(SunlightPath, OnlyAGroundEndIsShadowed) {
  EXPECT_TRUE(isVivizShadowed({80'600, SunlightPathEnd::ground}));
  EXPECT_FALSE(isVivizShadowed({65'200, SunlightPathEnd::aboveWeather}));
  EXPECT_FALSE(isVivizShadowed({700'000, SunlightPathEnd::cap}));
}

// One midsummer sunset over the Alps in five-minute steps, the Sun placed by
// ERFA: the cloud above the camera is lit exactly while it is inside the
// lit-limit circle, its path follows the straight ray, and the light-path
// outline appears once the paths grow long.
TEST(SunlightPath, OneSunsetInStepsWithTheSunFromErfa) {
  const GeoPoint camera{46.5, 8.0};
  constexpr double kHeight = 9160;
  constexpr double kMidsummer = 9667.5;  // 2026-06-21 00:00 UT, days after J2000.0
  const double dip = std::acos(kR / (kR + kHeight)) * 180 / std::numbers::pi;
  const double lat = camera.latitude * std::numbers::pi / 180;
  const double lng = camera.longitude * std::numbers::pi / 180;
  const Vector3 up{std::cos(lat) * std::cos(lng), std::cos(lat) * std::sin(lng), std::sin(lat)};
  std::set<SunlightPathEnd> ends;
  for (int minutes = 16 * 60; minutes <= 21 * 60; minutes += 5) {
    const auto sun = astro::testing::erfaHorizon(astro::Body::Sun, kMidsummer + minutes / 1440.0,
                                                 {camera.latitude, camera.longitude, 0});
    const Vector3 s = directionVectorAtPlace(camera, sun.altitude, sun.azimuth);
    EXPECT_NEAR(sunAltitudeFromDirection(camera, s), sun.altitude, 1e-9) << minutes;
    EXPECT_NEAR(sunAzimuthFromDirection(camera, s), sun.azimuth, 1e-9) << minutes;

    const SunlightPath path = sunlightPath(kHeight, sun.altitude);
    ends.insert(path.end);
    const double fromSun = std::acos(up[0] * s[0] + up[1] * s[1] + up[2] * s[2]);
    const bool nearEdge = std::abs(sun.altitude + 0.6 + dip) < 0.02;
    if (!nearEdge) {
      EXPECT_EQ(isVivizShadowed(path), fromSun > cloudShadowRingRadius(kHeight)) << minutes;
      const SunlightPath ray = exactRay(kHeight, sun.altitude);
      if (path.end != SunlightPathEnd::cap) {
        EXPECT_EQ(path.end, ray.end) << minutes;
        EXPECT_NEAR(path.distance, ray.distance, 0.005 * ray.distance) << minutes;
      }
    }

    const LightPathHull hull = lightPathHull(camera, s, kHeight, 0);
    if (sun.altitude > 20) EXPECT_TRUE(hull.empty()) << minutes;
    if (path.distance >= 30'000) {
      ASSERT_FALSE(hull.empty()) << minutes;
      std::vector<PlanarOffset> outline;
      for (const GeoPoint& p : hull) outline.push_back(localOffset(camera, p));
      EXPECT_TRUE(pointInPolygon(outline, {0, 0})) << minutes;
    }
  }
  // The sweep runs from a high Sun through the shadow's arrival.
  EXPECT_EQ(ends, (std::set<SunlightPathEnd>{SunlightPathEnd::ground, SunlightPathEnd::aboveWeather,
                                             SunlightPathEnd::cap}));
}

}  // namespace
}  // namespace orvane::weather
