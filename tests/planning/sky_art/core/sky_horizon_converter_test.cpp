/*
 * Checks the conversion of J2000 positions to altitude and azimuth for one instant and place, and
 * the hourly marks of the two pole stars that are built on it. A converter is created once from
 * time, latitude and longitude and then asked for as many directions as needed. Its results are
 * held against the engine's full conversion and against a separate chain of ERFA calls. The mark
 * tests also pin when a kept result is handed out again. RA is in hours and other angles are in
 * degrees, except inside ERFA calls, which take radians.
 */
#include "planning/sky_art/core/sky_horizon_converter.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::planning {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr std::int64_t kJ2000Ms = 946728000000;  // 2000-01-01 12:00 UTC
constexpr std::int64_t kDayMs = 86400000;
// ERFA takes dates in two parts. Passing this as the first part and the days since then as the
// second keeps more precision than one large sum.
constexpr double kJ2000JulianDay = 2451545.0;

// Angle in arcseconds between two horizontal directions (degrees).
double separationArcsec(double alt1, double az1, double alt2, double az2) {
  return eraSepp(std::array<double, 3>{std::cos(alt1 * kDeg) * std::cos(az1 * kDeg),
                                       std::cos(alt1 * kDeg) * std::sin(az1 * kDeg), std::sin(alt1 * kDeg)}
                     .data(),
                 std::array<double, 3>{std::cos(alt2 * kDeg) * std::cos(az2 * kDeg),
                                       std::cos(alt2 * kDeg) * std::sin(az2 * kDeg), std::sin(alt2 * kDeg)}
                     .data()) /
         kDeg * 3600;
}

// The converter's unrefracted horizontal direction {altitude, azimuth}.
std::pair<double, double> geometric(const SkyHorizonConverter& c, double raHours, double dec) {
  const astro::SphericalCoordinates s = astro::horizonSphericalFromVector(
      astro::rotateVector(c.j2000ToHorizon(), converterVector(c, raHours * 15, dec)));
  return {s.lat, s.lon};
}

// ERFA's classical chain for a fixed J2000 direction: bias-precession-
// nutation (IAU 2006/2000A), Greenwich apparent sidereal time, hour angle to
// horizon. UT1 is taken as UTC, TT from the engine's Delta-T.
std::pair<double, double> erfaHorizontal(std::int64_t ms, double latitude, double longitude, double raHours,
                                         double dec) {
  // The difference is taken in whole milliseconds and only then turned into days, so nothing is
  // lost before the division.
  const double ut = static_cast<double>(ms - kJ2000Ms) / kDayMs;
  const double tt = astro::terrestrialTime(ut);
  double rnpb[3][3];
  eraPnm06a(kJ2000JulianDay, tt, rnpb);
  double p[3], q[3];
  eraS2c(raHours * 15 * kDeg, dec * kDeg, p);
  eraRxp(rnpb, p, q);
  double ra = 0, de = 0;
  eraC2s(q, &ra, &de);
  // The UT1 pair comes first and the TT pair second. Swapping them would turn the sky by Delta-T,
  // more than a minute of time in these years.
  const double gst = eraGst06a(kJ2000JulianDay, ut, kJ2000JulianDay, tt);
  double az = 0, el = 0;
  // Hour angle is Greenwich sidereal time plus east longitude minus RA. It needs no wrapping, as
  // only its sine and cosine matter.
  eraHd2ae(gst + longitude * kDeg - ra, de, latitude * kDeg, &az, &el);
  return {el / kDeg, az / kDeg};
}

TEST(SkyHorizonConverter, CountsDaysFromJ2000) {
  EXPECT_EQ(createSkyHorizonConverter(kJ2000Ms, 0, 0).time().ut(), 0);
  EXPECT_DOUBLE_EQ(createSkyHorizonConverter(kJ2000Ms + kDayMs / 2, 0, 0).time().ut(), 0.5);
  EXPECT_DOUBLE_EQ(createSkyHorizonConverter(kJ2000Ms, 0, 0).time().tt(), astro::terrestrialTime(0));
}

// Both hemispheres, near both poles, stars high and low: within 1 arcsecond of
// the engine's own full J2000-to-horizon conversion and within 2 of ERFA's.
TEST(SkyHorizonConverter, AgreesWithTheEngineAndErfa) {
  const struct {
    std::int64_t ms;
    double latitude, longitude, raHours, dec;
  } cases[] = {
      {1767225600000, 51.4779, -0.0015, 5.919, 7.407},    // Betelgeuse over Greenwich, 2026-01-01
      {1767225600000, -33.86, 151.21, 6.399, -52.696},    // Canopus over Sydney
      {1790000000000, 35.68, 139.69, 18.615, 38.784},     // Vega over Tokyo, 2026-09
      {1790000000000, -89.5, 10, 21.1461, -88.9565},      // Sigma Octantis near the south pole
      {1700000000000, 89.9, -120, 2.5303, 89.2641},       // Polaris near the north pole
      {1700000000000, -45, -70, 12.0, 0.0},               // an equator point
      {946728000000 + 5 * 365 * kDayMs, 0, 0, 23.99, -5}, // close to RA 24 h
  };
  for (const auto& c : cases) {
    const SkyHorizonConverter converter = createSkyHorizonConverter(c.ms, c.latitude, c.longitude);
    const auto [alt, az] = geometric(converter, c.raHours, c.dec);
    const auto [engineAlt, engineAz] =
        astro::horizontalOfJ2000Point(converter.time(), {c.latitude, c.longitude, 0}, c.raHours, c.dec);
    EXPECT_LT(separationArcsec(alt, az, engineAlt, engineAz), 1) << c.latitude << " " << c.raHours;
    const auto [erfaAlt, erfaAz] = erfaHorizontal(c.ms, c.latitude, c.longitude, c.raHours, c.dec);
    EXPECT_LT(separationArcsec(alt, az, erfaAlt, erfaAz), 2) << c.latitude << " " << c.raHours;
    // The returned altitude carries refraction: never lower, and the azimuth is the same.
    const auto [refracted, azimuth] = converterHorizontal(converter, c.raHours, c.dec);
    // The small slack allows for rounding where refraction is almost nothing. The upper limit lies
    // above the roughly half a degree by which the air lifts a star at the horizon.
    EXPECT_GE(refracted, alt - 1e-12);
    EXPECT_LT(refracted - alt, 0.75);
    EXPECT_GE(azimuth, 0);
    EXPECT_LT(azimuth, 360);
  }
}

TEST(SkyHorizonConverter, OfDateEquatorialAgreesWithErfaPrecessionNutation) {
  const std::int64_t ms = 1767225600000;
  const SkyHorizonConverter converter = createSkyHorizonConverter(ms, 10, 20);
  const double tt = astro::terrestrialTime(static_cast<double>(ms - kJ2000Ms) / kDayMs);
  double rnpb[3][3];
  eraPnm06a(kJ2000JulianDay, tt, rnpb);
  for (const auto& [raHours, dec] : {std::pair{5.919, 7.407}, {12.0, -60.0}, {23.9, 89.0}}) {
    double p[3], q[3], ra = 0, de = 0;
    eraS2c(raHours * 15 * kDeg, dec * kDeg, p);
    eraRxp(rnpb, p, q);
    eraC2s(q, &ra, &de);
    const auto [raOfDate, decOfDate] = ofDateEquatorial(converter, raHours, dec);
    // RA comes back here in degrees from -180 to 180, unlike the hours that go in.
    EXPECT_GE(raOfDate, -180);
    EXPECT_LE(raOfDate, 180);
    // eraAnpm wraps the difference so that values on both sides of the 180 degree seam compare as
    // near. The cosine turns it into an angle on the sky: at declination 89, 57 arcseconds of RA
    // are only about 1.
    EXPECT_LT(std::abs(eraAnpm(raOfDate * kDeg - ra)) * std::cos(de) / kDeg * 3600, 1.5) << raHours;
    EXPECT_LT(std::abs(decOfDate - de / kDeg) * 3600, 1.5) << raHours;
  }
}

TEST(PoleStarHourMarks, TheTwoPoleStarsWhole) {
  // The northern star is first and the southern second; the hour marks below use the same indices.
  const auto& stars = poleStars();
  EXPECT_TRUE(stars[0].northern);
  EXPECT_EQ(stars[0].rightAscensionHours, 2.5303);
  EXPECT_EQ(stars[0].declinationDeg, 89.2641);
  EXPECT_EQ(stars[0].magnitude, 1.98);
  EXPECT_EQ(stars[0].colourIndex, 0.64);
  EXPECT_FALSE(stars[1].northern);
  EXPECT_EQ(stars[1].rightAscensionHours, 21.1461);
  EXPECT_EQ(stars[1].declinationDeg, -88.9565);
  EXPECT_EQ(stars[1].magnitude, 5.42);
  EXPECT_EQ(stars[1].colourIndex, 0.27);
}

TEST(PoleStarHourMarks, TwentyFourMarksPerStarKeptWhileTheKeyStays) {
  const std::int64_t start = 1767225600000;
  int calls = 0;
  // The caller's function gives the displayed hour, and that is how a time zone enters. Counting
  // its calls shows whether the marks were computed again.
  const auto utcHour = [&calls](std::int64_t ms) {
    ++calls;
    return static_cast<int>((ms / 3600000) % 24);
  };
  const auto first = poleStarHourMarks(start, utcHour, 35.0, 139.0);
  ASSERT_EQ((*first)[0].size(), 24u);
  ASSERT_EQ((*first)[1].size(), 24u);
  // The start is midnight UTC, so with this function the index and the displayed hour agree.
  for (int h = 0; h < 24; ++h) EXPECT_EQ((*first)[0][h].hour, h) << "2026-01-01 00:00 UTC start";
  const SkyHorizonConverter at5 = createSkyHorizonConverter(start + 5 * 3600000, 35.0, 139.0);
  const auto [alt5, az5] = converterHorizontal(at5, 2.5303, 89.2641);
  // Exact equality: mark 5 is what a new converter made for start plus five hours returns.
  EXPECT_EQ((*first)[0][5].altitude, alt5);
  EXPECT_EQ((*first)[0][5].azimuth, az5);
  // At declination 89.26 the star circles the pole at about 0.74 degrees; the rest of the 1.1
  // leaves room for refraction.
  EXPECT_NEAR((*first)[0][0].altitude, 35, 1.1) << "Polaris stands about the latitude high";
  const int callsAfterFirst = calls;
  EXPECT_EQ(poleStarHourMarks(start, utcHour, 35.0, 139.0), first) << "the same object";
  EXPECT_EQ(calls, callsAfterFirst + 1) << "only the key's hour is asked";
  // Another display zone moves the start's hour: computed again.
  const auto shifted = poleStarHourMarks(start, [](std::int64_t ms) { return int((ms / 3600000 + 9) % 24); }, 35.0,
                                         139.0);
  EXPECT_NE(shifted, first);
  EXPECT_EQ((*shifted)[0][0].hour, 9);
  EXPECT_NE(poleStarHourMarks(start, utcHour, 35.0000001, 139.0), shifted) << "a small move of the place counts";
}

TEST(PoleStarHourMarks, ASouthernObserverStillGetsPolarisBelowTheHorizon) {
  // A constant hour is enough, since this test reads only altitudes.
  const auto marks = poleStarHourMarks(1767225600000, [](std::int64_t) { return 0; }, -33.9, 18.4);
  ASSERT_EQ((*marks)[0].size(), 24u);
  // Seen from latitude -33.9, Polaris never rises above about -33 degrees. The southern star,
  // about one degree from its pole, never sinks below about 32.8, so the limit of 30 holds at each
  // hour.
  for (const PoleStarHourMark& mark : (*marks)[0]) EXPECT_LT(mark.altitude, 0);
  for (const PoleStarHourMark& mark : (*marks)[1]) EXPECT_GT(mark.altitude, 30);
}

}  // namespace
}  // namespace orvane::planning
