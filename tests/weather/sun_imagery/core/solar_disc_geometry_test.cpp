/*
 * Checks where solar regions land on an image of the Sun's disc. solarDiscOrientation gives the
 * tilt angles P and B0 for a time, projectToSolarDisc uses them to turn a solar latitude and
 * longitude into image fractions, and placeSunRegions first carries each region along by
 * solarRotationRate and then converts to pixels. The angles and positions are compared with an
 * independent reference built from ERFA vectors, while the other tests use fixed numbers. Angles
 * passed to the tested functions are in degrees; the reference computes in radians.
 */
#include "weather/sun_imagery/core/solar_disc_geometry.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"

namespace orvane::weather {
namespace {

using astro::testing::Vec3;
using base::DateTime;

constexpr double kRad = std::numbers::pi / 180.0;
// The Sun's rotation pole in the ICRS (IAU WGCCRE: RA 286.13°, Dec 63.87°).
constexpr double kPoleRa = 286.13 * kRad;
constexpr double kPoleDec = 63.87 * kRad;

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The vector must not be zero, since its length is the divisor.
Vec3 unit(const Vec3& v) {
  const double n = std::sqrt(dot(v, v));
  return {v[0] / n, v[1] / n, v[2] / n};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Turns an ICRS vector into the true equator and equinox of date with ERFA's
// bias-precession-nutation matrix. The Julian date is passed in two parts, so tt counts days of
// Terrestrial Time from 2451545.0.
Vec3 ofDate(const Vec3& v, double tt) {
  double rnpb[3][3];
  eraPnm06a(2451545.0, tt, rnpb);
  double in[3] = {v[0], v[1], v[2]};
  double out[3];
  eraRxp(rnpb, in, out);
  return {out[0], out[1], out[2]};
}

// The disc as seen from the Zuzur in the true equator of date, built from
// ERFA's apparent Sun and the IAU pole: the direction to the Sun, the pole,
// and the sky's north and east at the Sun.
struct ReferenceDisc {
  Vec3 toSun;
  Vec3 pole;
  Vec3 north;
  Vec3 east;
};

// Sun and pole both go through ofDate, so they share one frame and their dot products mean
// something. The pole starts with length 1 and a rotation keeps it.
ReferenceDisc referenceDisc(const DateTime& time) {
  const double tt = astro::astroTimeFromEpochMillis(time.millisecondsSinceEpoch()).tt();
  const Vec3 toSun = unit(ofDate(astro::testing::erfaApparentGeocentric(astro::Body::Sun, tt), tt));
  const Vec3 pole =
      ofDate({std::cos(kPoleDec) * std::cos(kPoleRa), std::cos(kPoleDec) * std::sin(kPoleRa), std::sin(kPoleDec)}, tt);
  // The order of the factors sets the sign: celestial pole × Sun points east, and Sun × east then
  // points north. The first product is shorter than 1 unless the Sun is on the equator, hence
  // unit.
  const Vec3 east = unit(cross({0, 0, 1}, toSun));
  return {toSun, pole, cross(toSun, east), east};
}

TEST(SolarDiscOrientation, MatchesErfaThroughTheYear) {
  // Both signs of P (spring and autumn) and of B0 (March and September),
  // and the turning points of each.
  const std::vector<DateTime> times = {
      DateTime::utc(2024, 1, 5, 0),  DateTime::utc(2024, 3, 6, 6),   DateTime::utc(2024, 4, 7, 12),
      DateTime::utc(2024, 6, 6, 18), DateTime::utc(2024, 7, 7, 0),   DateTime::utc(2024, 9, 8, 6),
      DateTime::utc(2024, 10, 10, 12), DateTime::utc(2024, 12, 8, 18), DateTime::utc(1995, 2, 1, 0),
      DateTime::utc(2031, 8, 15, 3)};
  for (const DateTime& time : times) {
    SCOPED_TRACE(time.toIso8601String());
    const ReferenceDisc disc = referenceDisc(time);
    // P is the angle of the projected pole from sky north, positive towards east; atan2 needs both
    // components to keep that sign.
    const double p = std::atan2(dot(disc.pole, disc.east), dot(disc.pole, disc.north)) / kRad;
    // The minus turns the direction to the Sun into the one from the Sun back to the observer. Its
    // angle above the solar equator is B0.
    const double b0 = std::asin(-dot(disc.pole, disc.toSun)) / kRad;
    const SolarDiscOrientation orientation = solarDiscOrientation(time);
    EXPECT_NEAR(orientation.p, p, 0.2);
    EXPECT_NEAR(orientation.b0, b0, 0.1);
  }
}

// Close to day zero of the J2000 count, so terms that grow with time almost vanish and the
// constant parts are what is tested.
TEST(SolarDiscOrientation, AtTheStartOfTheEpoch) {
  const SolarDiscOrientation orientation = solarDiscOrientation(DateTime::utc(2000, 1, 1, 12));
  EXPECT_NEAR(orientation.p, 2.1, 0.1);
  EXPECT_NEAR(orientation.b0, -3.0, 0.1);
}

// Rates are in degrees per day and depend on the distance from the equator only, so 30 and -30
// must agree.
TEST(SolarRotationRate, SlowsTowardsThePoles) {
  struct Case {
    double latitude;
    double rate;
  };
  for (const Case& c : {Case{0, 13.7274}, Case{30, 13.0167}, Case{-30, 13.0167}, Case{90, 9.5444}}) {
    EXPECT_NEAR(solarRotationRate(c.latitude), c.rate, 1e-3) << c.latitude;
  }
}

TEST(ProjectToSolarDisc, CentreLimbAndCutOff) {
  // The arguments are latitude, longitude, P and B0. A point on the central meridian at latitude
  // B0 faces the observer, so it falls on the centre, 0.5, 0.5.
  const auto centre = projectToSolarDisc(-3, 0, 0, -3);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 0.5, 1e-12);
  EXPECT_NEAR(centre->y, 0.5, 1e-12);
  EXPECT_FALSE(projectToSolarDisc(0, 90, 0, 0));
  EXPECT_FALSE(projectToSolarDisc(0, -90, 0, 0));
  // cos 87.2° is just below the cut-off, cos 87.0° just above it.
  EXPECT_FALSE(projectToSolarDisc(0, 87.2, 0, 0));
  EXPECT_TRUE(projectToSolarDisc(0, 87.0, 0, 0));
  // Positive longitude is west and lies to the right. The expected 0.948 is 0.5 + r * sin 80°,
  // which fits a disc radius r of about 0.455 of the image; the east point mirrors it at 1 - 0.948
  // = 0.052.
  const auto nearWest = projectToSolarDisc(0, 80, 0, 0);
  ASSERT_TRUE(nearWest);
  EXPECT_NEAR(nearWest->x, 0.948, 1e-3);
  EXPECT_NEAR(nearWest->y, 0.5, 1e-12);
  const auto nearEast = projectToSolarDisc(0, -80, 0, 0);
  ASSERT_TRUE(nearEast);
  EXPECT_NEAR(nearEast->x, 0.052, 1e-3);
  // North up, south down when P is 0.
  EXPECT_LT(projectToSolarDisc(40, 0, 0, 0)->y, 0.5);
  EXPECT_GT(projectToSolarDisc(-40, 0, 0, 0)->y, 0.5);
}

TEST(ProjectToSolarDisc, PlacesRegionsWhereErfaSeesThem) {
  struct Case {
    double latitude;
    double longitude;
  };
  // Both hemispheres, both limbs, near the centre.
  const std::vector<Case> points = {{20, 60}, {-20, 60}, {25, -70}, {-15, -45}, {5, 10}, {-35, 0}, {60, 30}};
  for (const DateTime& time : {DateTime::utc(2024, 4, 7, 12), DateTime::utc(2024, 10, 10, 0)}) {
    const ReferenceDisc disc = referenceDisc(time);
    // The Sun's own axes: z the pole, x the central meridian towards the
    // Zuzur, y = z × x the west.
    const Vec3 toZuzur = {-disc.toSun[0], -disc.toSun[1], -disc.toSun[2]};
    // Taking away the part along the pole leaves the observer's direction within the solar
    // equator, which is where longitude 0 points.
    const double along = dot(toZuzur, disc.pole);
    const Vec3 xAxis = unit({toZuzur[0] - along * disc.pole[0], toZuzur[1] - along * disc.pole[1],
                             toZuzur[2] - along * disc.pole[2]});
    const Vec3 yAxis = cross(disc.pole, xAxis);
    const SolarDiscOrientation orientation = solarDiscOrientation(time);
    for (const Case& c : points) {
      SCOPED_TRACE(time.toIso8601String() + " B " + std::to_string(c.latitude) + " L " +
                   std::to_string(c.longitude));
      const double b = c.latitude * kRad;
      const double l = c.longitude * kRad;
      Vec3 v;
      for (int i = 0; i < 3; ++i) {
        // Usual spherical to Cartesian step on the Sun's own axes; with yAxis to the west,
        // positive longitudes come out west as in ActiveRegion.
        v[i] = std::cos(b) * std::cos(l) * xAxis[i] + std::cos(b) * std::sin(l) * yAxis[i] + std::sin(b) * disc.pole[i];
      }
      // Uses the computed P and B0, not the reference ones, so their error enters the result too.
      // At the limb 0.2° of P moves a point by about 0.455 * 0.0035 = 0.0016, which the 0.003
      // below has room for.
      const auto point = projectToSolarDisc(c.latitude, c.longitude, orientation.p, orientation.b0);
      ASSERT_TRUE(point);
      // Celestial west lies right in the image, north up.
      EXPECT_NEAR(point->x, 0.5 - kSolarDiscRadius * dot(v, disc.east), 0.003);
      EXPECT_NEAR(point->y, 0.5 - kSolarDiscRadius * dot(v, disc.north), 0.003);
    }
  }
}

ActiveRegion region(int number, double latitude, double longitude, const DateTime& observedAt, bool hasSpots) {
  ActiveRegion r;
  r.regionNumber = number;
  r.latitude = latitude;
  r.longitude = longitude;
  r.observedAt = observedAt;
  r.hasSpots = hasSpots;
  return r;
}

std::vector<int> numbersOf(const std::vector<SunRegionPlacement>& placed) {
  std::vector<int> numbers;
  for (const auto& p : placed) numbers.push_back(p.regionNumber);
  return numbers;
}

// The first switch admits regions with spots, the second those without. Region 3666 at longitude
// 95 lies behind the limb, so it is missing even when its switch is on.
TEST(PlaceSunRegions, SwitchesChooseTheKindsInListOrder) {
  const DateTime noon = DateTime::utc(2024, 5, 10, 12);
  const std::vector<ActiveRegion> regions = {region(3664, -18, -10, noon, true), region(3663, 26, 5, noon, false),
                                             region(3665, 5, 20, noon, true), region(3666, 0, 95, noon, true)};
  struct Case {
    bool spots;
    bool halpha;
    std::vector<int> numbers;
  };
  for (const Case& c : {Case{true, true, {3664, 3663, 3665}}, Case{true, false, {3664, 3665}},
                        Case{false, true, {3663}}, Case{false, false, {}}}) {
    EXPECT_EQ(numbersOf(placeSunRegions(noon, c.spots, c.halpha, regions, 1024, 1024)), c.numbers)
        << c.spots << c.halpha;
  }
  EXPECT_TRUE(placeSunRegions(noon, true, true, {}, 1024, 1024).empty());
}

// Longitude shifts by rate times the days since observedAt: one day later -30 becomes -16.27, half
// a day earlier -36.86. P and B0 must belong to the image time, not to the observation. Nine days
// add about 123.5°, which takes the region to 93.5 and out of view.
TEST(PlaceSunRegions, RotationCarriesRegionsWestAfterAndEastBefore) {
  const DateTime noon = DateTime::utc(2024, 5, 10, 12);
  const std::vector<ActiveRegion> regions = {region(1, 0, -30, noon, true)};
  const SolarDiscOrientation next = solarDiscOrientation(noon + base::Duration::days(1));
  const auto dayLater = placeSunRegions(noon + base::Duration::days(1), true, true, regions, 800, 600);
  ASSERT_EQ(dayLater.size(), 1u);
  const auto expected = projectToSolarDisc(0, -30 + 13.7274, next.p, next.b0);
  // left and top are pixels, 22 and 9 less than the projected point; x scales with the width and y
  // with the height, so an image that is not square shows a mix-up.
  EXPECT_NEAR(dayLater[0].left, expected->x * 800 - 22, 0.05);
  EXPECT_NEAR(dayLater[0].top, expected->y * 600 - 9, 0.05);

  const SolarDiscOrientation before = solarDiscOrientation(noon - base::Duration::hours(12));
  const auto halfDayBefore = placeSunRegions(noon - base::Duration::hours(12), true, true, regions, 800, 600);
  ASSERT_EQ(halfDayBefore.size(), 1u);
  const auto east = projectToSolarDisc(0, -30 - 13.7274 / 2, before.p, before.b0);
  EXPECT_NEAR(halfDayBefore[0].left, east->x * 800 - 22, 0.05);
  // A region carried past the west limb is no longer placed.
  EXPECT_TRUE(placeSunRegions(noon + base::Duration::days(9), true, true, regions, 800, 600).empty());
}

// The sign is written for positive values and zero as well. It follows the value before rounding,
// so -0.04 becomes -0.0 while 0 becomes +0.0.
TEST(SolarNorthText, SignAndOneDecimal) {
  struct Case {
    double p;
    const char* text;
  };
  for (const Case& c : {Case{12.34, "Solar N  P +12.3\u00B0"}, Case{-0.04, "Solar N  P -0.0\u00B0"},
                        Case{0, "Solar N  P +0.0\u00B0"}, Case{-26.3, "Solar N  P -26.3\u00B0"}}) {
    EXPECT_EQ(solarNorthText("Solar N", c.p), c.text);
  }
}

}  // namespace
}  // namespace orvane::weather
