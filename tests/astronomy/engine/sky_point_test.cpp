#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/day_precession.h"
#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

TEST(SkyPoint, GalacticConstructors) {
  const SkyPoint centre = galacticCenterPoint();
  EXPECT_NEAR(centre.ra, 17.76032864, 5e-9);
  EXPECT_NEAR(centre.dec, -28.93621788, 5e-9);
  EXPECT_FALSE(centre.ofDate);
  EXPECT_FALSE(centre.hasAltAz());
  SkyPoint other = galacticCenterPoint();
  other.ra = 1.0;
  EXPECT_NE(galacticCenterPoint().ra, other.ra) << "each call builds a new point";

  const SkyPoint pole = skyPointFromGalactic(0.0, 90.0);
  EXPECT_NEAR(pole.ra, 12.8573005, 1e-7);
  EXPECT_NEAR(pole.dec, 27.128336, 1e-9);
}

TEST(SkyPoint, HorizontalCoordinatesFromTheHourAngle) {
  struct Case {
    double lst, ra, dec, latitude;
    double altitude, azimuth;  // NaN azimuth: undefined at the zenith
  };
  const double none = std::nan("");
  const Case cases[] = {
      {5.0, 5.0, 40.0, 40.0, 90.0, none},  // on the meridian at the observer's declination: the zenith
      {5.0, 5.0, 0.0, 45.0, 45.0, 180.0},  // due south
      {17.0, 5.0, 0.0, 45.0, -45.0, 0.0},  // twelve hours on: below the north point
      {6.0, 0.0, 0.0, 0.0, 0.0, 270.0},    // six hours west of the meridian: setting due west
      {18.0, 0.0, 0.0, 0.0, 0.0, 90.0},    // rising due east
  };
  for (const Case& c : cases) {
    const double phi = c.latitude * 3.141592653589793 / 180.0;
    const std::array<double, 2> altAz = horizontalFromHourAngle(c.lst, c.ra, c.dec, std::sin(phi), std::cos(phi));
    EXPECT_NEAR(altAz[0], c.altitude, 1e-9) << c.lst << " " << c.dec << " " << c.latitude;
    if (!std::isnan(c.azimuth)) EXPECT_NEAR(altAz[1], c.azimuth, 1e-9) << c.lst << " " << c.latitude;
  }
}

TEST(SkyPoint, ReadingAnUncomputedPositionThrows) {
  const SkyPoint point(5.0, 10.0);
  EXPECT_THROW((void)point.altitude(), std::logic_error);
  EXPECT_THROW((void)point.azimuth(), std::logic_error);
}

TEST(SkyPoint, RightAscensionsBeyond24HoursActAsTheirValueLess24) {
  // Galactic longitudes near 100 degrees come out above 24 hours and stay so.
  double beyond = -1.0;
  for (double l = 0.0; l < 360.0 && beyond < 0.0; l += 1.0)
    if (galacticToEquatorial(l, 10.0)[0] > 24.0) beyond = l;
  ASSERT_GE(beyond, 0.0);
  SkyPoint point = skyPointFromGalactic(beyond, 10.0);
  EXPECT_GT(point.ra, 24.0);
  SkyPoint wrapped(point.ra - 24.0, point.dec);
  const AltAz a = skyPointAltAzAt(point, 2024, 8, 1, 22, 0, 46.0, 7.0, 0.0, 2.0);
  const AltAz b = skyPointAltAzAt(wrapped, 2024, 8, 1, 22, 0, 46.0, 7.0, 0.0, 2.0);
  EXPECT_NEAR(a.altitude, b.altitude, 1e-9);
  EXPECT_NEAR(a.azimuth, b.azimuth, 1e-9);
  EXPECT_EQ(point.altitude(), a.altitude) << "the result is stored in the point";
}

TEST(SkyPoint, UtcOffsetsBecomeWholeMinutes) {
  struct Case {
    double offsetHours;
    int localHour, localMinute;  // the local time of 00:00 UTC
    int dayShift;
  };
  // +5.5 h: offsetMinutes -330; -3.5 h: 210; 0.3333 h: floor(-19.998) = -20.
  const Case cases[] = {{5.5, 5, 30, 0}, {-3.5, 20, 30, -1}, {0.3333, 0, 20, 0}};
  for (const Case& c : cases) {
    SkyPoint local(6.0, 20.0);
    SkyPoint utc(6.0, 20.0);
    const AltAz a = skyPointAltAzAt(local, 2024, 3, 15 + c.dayShift, c.localHour, c.localMinute, 35.0, 139.0, 0.0,
                                    c.offsetHours);
    const AltAz b = skyPointAltAzAt(utc, 2024, 3, 15, 0, 0, 35.0, 139.0, 0.0, 0.0);
    // A minute off would move the point by about 0.25 degrees.
    EXPECT_NEAR(a.altitude, b.altitude, 1e-7) << c.offsetHours;
    EXPECT_NEAR(a.azimuth, b.azimuth, 1e-7) << c.offsetHours;
  }
  const ZonedDateTime zoned = ZonedDateTime::fromWallClock({2024, 3, 15, 5, 30, 0, 0, 0}, 19800);
  SkyPoint viaDateTime(6.0, 20.0);
  SkyPoint viaFields(6.0, 20.0);
  const AltAz a = skyPointAltAzAtDateTime(viaDateTime, zoned, 35.0, 139.0);
  const AltAz b = skyPointAltAzAt(viaFields, 2024, 3, 15, 5, 30, 35.0, 139.0, 0.0, 5.5);
  EXPECT_EQ(a.altitude, b.altitude);
}

TEST(SkyPoint, MeanPositionFollowsTheFullModelWithinNutationAndAberration) {
  // Geometric altitude of Vega by the quick path vs the engine's apparent path
  // (which adds nutation and uses apparent sidereal time): within 40".
  const double ra = 18.6156, dec = 38.7837;
  SkyPoint vega(ra, dec);
  for (int hour = 0; hour < 24; hour += 5) {
    const AltAz quick = skyPointAltAzAt(vega, 2024, 7, 4, hour, 10, 52.5, 13.4, 0.0, 0.0);
    const AstroTime time = toAstroTime(ZonedDateTime::utc(2024, 7, 4, hour, 10));
    const AstroVector j2000 = vectorFromSpherical({dec, ra * 15.0, 1.0}, time);
    const EquatorialCoordinates ofDate = equatorialFromVector(gyrate(j2000, PrecessDirection::From2000));
    const HorizontalCoordinates full = computeHorizon(time, {52.5, 13.4, 0}, ofDate.ra, ofDate.dec, Refraction::None);
    EXPECT_NEAR(quick.altitude, full.altitude, 40.0 / 3600) << hour;
  }
}

TEST(DayPrecession, OneMatrixPerWholeJulianDay) {
  const std::array<double, 2> morning = precessRaDecToDate(3.0, 40.0, 2460000.1);
  const std::array<double, 2> evening = precessRaDecToDate(3.0, 40.0, 2460000.9);
  EXPECT_EQ(morning[0], evening[0]);
  EXPECT_EQ(morning[1], evening[1]);
  const std::array<double, 2> nextDay = precessRaDecToDate(3.0, 40.0, 2460001.0);
  EXPECT_NE(morning[1], nextDay[1]);
  // The matrix is ERFA's precession for the day's middle (key + 0.5).
  const RotationMatrix m = precessionMatrixForDay(2460000.7);
  double rb[3][3], rp[3][3], rbp[3][3];
  eraBp06(2451545.0, terrestrialTime(2460000.5 - 2451545.0), rb, rp, rbp);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.rot[i][j], rp[j][i], 1e-12);
  // More than eight days in turn: still the same answers.
  for (int day = 0; day < 20; ++day) (void)precessionMatrixForDay(2460100.0 + day);
  EXPECT_EQ(precessRaDecToDate(3.0, 40.0, 2460000.5)[1], morning[1]);
}

TEST(DayPrecession, ResultsStayInRangeAtThePoles) {
  for (double dec : {90.0, -90.0, 89.9999999}) {
    for (double jd : {2415020.5, 2488069.5}) {
      const std::array<double, 2> r = precessRaDecToDate(7.0, dec, jd);
      EXPECT_LE(std::fabs(r[0]), 90.0);
      EXPECT_GE(r[1], 0.0);
      EXPECT_LE(r[1], 24.0);
    }
  }
}

TEST(SkyPointList, FlatAzimuthAltitudeListRememberedPerList) {
  SkyPointList empty;
  const ZonedDateTime when = ZonedDateTime::fromWallClock({2024, 8, 10, 23, 15, 30, 500, 0}, 2 * 3600);
  EXPECT_TRUE(skyPointsAltAzAt(empty, when, 46.0, 8.0).empty());

  SkyPointList list;
  list.points = {galacticCenterPoint(), SkyPoint(0.0, 89.0), SkyPoint(12.0, -60.0, true)};
  const std::vector<double> first = skyPointsAltAzAt(list, when, 46.0, 8.0);
  ASSERT_EQ(first.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    SkyPoint alone = list.points[i];
    const AltAz single = skyPointAltAzAtDateTime(alone, when, 46.0, 8.0);
    EXPECT_NEAR(first[2 * i], single.azimuth, 1e-9) << "azimuth first";
    EXPECT_NEAR(first[2 * i + 1], single.altitude, 1e-9);
  }
  // Same list, same inputs: the stored values, even after a point moved.
  list.points[0].ra = 3.0;
  EXPECT_EQ(skyPointsAltAzAt(list, when, 46.0, 8.0), first);
  // A different list object with equal contents is computed afresh.
  SkyPointList copy;
  copy.points = list.points;
  EXPECT_NE(skyPointsAltAzAt(copy, when, 46.0, 8.0)[0], first[0]);
  // An explicit offset changes the instant.
  EXPECT_NE(skyPointsAltAzAt(list, when, 46.0, 8.0, 0.0)[1], first[1]);
}

TEST(SkyPoint, RiseAndSetDayFractions) {
  const ZonedDateTime day = ZonedDateTime::fromWallClock({2024, 6, 21, 12, 0, 0, 0, 0}, 2 * 3600);
  // Circumpolar at 60 N: no event, up at midnight.
  EXPECT_EQ(skyPointRiseDayFraction(SkyPoint(2.5, 80.0), day, 60.0, 10.0), -1.0);
  EXPECT_EQ(skyPointSetDayFraction(SkyPoint(2.5, 80.0), day, 60.0, 10.0), -1.0);
  // Never rises there.
  EXPECT_EQ(skyPointRiseDayFraction(SkyPoint(2.5, -80.0), day, 60.0, 10.0), -2.0);
  EXPECT_EQ(skyPointSetDayFraction(SkyPoint(2.5, -80.0), day, 60.0, 10.0), -2.0);

  // The galactic centre from 46 N: the altitude at the returned instant is
  // within the tolerance of 0 and moving the right way.
  const SkyPoint centre = galacticCenterPoint();
  for (bool rise : {true, false}) {
    const double fraction =
        rise ? skyPointRiseDayFraction(centre, day, 46.0, 8.0) : skyPointSetDayFraction(centre, day, 46.0, 8.0);
    ASSERT_GT(fraction, 0.0);
    ASSERT_LT(fraction, 1.0);
    const double seconds = fraction * 86400.0;
    SkyPoint probe = centre;
    const auto altitudeAt = [&](double s) {
      const int hour = static_cast<int>(s / 3600);
      return skyPointAltAzAt(probe, 2024, 6, 21, hour, 0, 46.0, 8.0, s - hour * 3600.0, 2.0).altitude;
    };
    EXPECT_LT(std::fabs(altitudeAt(seconds)), 0.0040472) << rise;
    EXPECT_EQ(altitudeAt(seconds + 120) > altitudeAt(seconds - 120), rise);
  }
}

TEST(IlluminatedPercent, OneDecimalRoundedHalfAway) {
  struct Case {
    double phaseAngle, percent;
  };
  for (const Case& c : {Case{0, 100.0}, Case{90, 50.0}, Case{60, 75.0}, Case{180, 0.0}, Case{120.5, 24.6}})
    EXPECT_DOUBLE_EQ(illuminatedPercent(c.phaseAngle), c.percent) << c.phaseAngle;
  EXPECT_THROW((void)illuminatedPercent(std::nan("")), std::domain_error);
  EXPECT_THROW((void)illuminatedPercent(INFINITY), std::domain_error);
}

TEST(HorizontalPosition, MeridianAndWesternSky) {
  // A point of date on the meridian: the local sidereal time of the clock
  // time is its right ascension, so the hour angle is 0.
  const double lst = localSiderealHours(2026, 3, 20, 22, 0, 0, -10.0, 0);
  const std::array<double, 2> south = horizontalPosition(2026, 3, 20, 22, 0, 0, lst, 20, 50, -10.0, 0, true);
  EXPECT_NEAR(south[0], 90 - 50 + 20, 1e-9);
  EXPECT_NEAR(south[1], 180, 1e-9);
  // Six hours past the meridian near the pole: E is negative, and the
  // azimuth lies in the north-west, between 270 and 360.
  const std::array<double, 2> west = horizontalPosition(2026, 3, 20, 22, 0, 0, lst - 6, 80, 50, -10.0, 0, true);
  EXPECT_GT(west[1], 270);
  EXPECT_LT(west[1], 360);
  // Azimuths stay below 360 all around the sky.
  for (double hourAngle = -12; hourAngle <= 12; hourAngle += 0.25) {
    for (double dec : {-60.0, 0.0, 49.9, 89.0}) {
      const double azimuth = horizontalPosition(2026, 3, 20, 22, 0, 0, lst - hourAngle, dec, 50, -10, 0, true)[1];
      EXPECT_GE(azimuth, 0);
      EXPECT_LT(azimuth, 360);
    }
  }
  // The minute offset and the seconds move the clock to UT: 22:00 at UTC+1
  // (offset -60) is 21:00 UT, as is 20:59:60.
  const auto a = horizontalPosition(2026, 3, 20, 22, 0, -60, 5.5, 10, 50, -10, 0, false);
  const auto b = horizontalPosition(2026, 3, 20, 20, 59, 0, 5.5, 10, 50, -10, 60, false);
  EXPECT_NEAR(a[0], b[0], 1e-9);
  EXPECT_NEAR(a[1], b[1], 1e-9);
}

}  // namespace
}  // namespace orvane::astro
