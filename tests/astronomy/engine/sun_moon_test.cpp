#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/ecliptic.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/engine_test_support.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

TEST(SunShortcuts, StateAndRefraction) {
  const ZonedDateTime when = ZonedDateTime::utc(2024, 9, 22, 17, 40);
  const SunSkyState state = sunPositionAt(when, 47.37, 8.54);
  EXPECT_NEAR(state.semiDiameter, std::asin(695700.0 / state.distanceKm) * 180.0 / base::kPi, 1e-15);
  EXPECT_NEAR(state.distanceKm / kKmPerAu, 1.0035, 0.001);
  // At one AU the semi-diameter would be 0.266453 degrees.
  EXPECT_NEAR(std::asin(695700.0 / kKmPerAu) * 180.0 / base::kPi, 0.266453, 1e-6);

  const auto [geometric, azimuth] = sunAltAzAt(when, 47.37, 8.54);
  EXPECT_EQ(azimuth, state.azimuth);
  EXPECT_NEAR(state.altitude - geometric, refractionAngle(Refraction::Normal, geometric), 1e-12);
  EXPECT_EQ(sunPositionAt(when, 47.37, 8.54, Refraction::None).altitude, geometric);
}

TEST(SunShortcuts, CivilFieldsMeanTheirUtcInstant) {
  const SunSkyState civil = sunPositionAtCivilTime(-33.9, 151.2, 2024, 5, 1, 12, 0, 0.0, 1.5, 1);
  const SunSkyState utc = sunPositionAt(ZonedDateTime::utc(2024, 5, 1, 9, 30), -33.9, 151.2);
  EXPECT_EQ(civil.altitude, utc.altitude);
  EXPECT_EQ(civil.azimuth, utc.azimuth);
  const SunSkyState quarterSecond = sunPositionAtCivilTime(-33.9, 151.2, 2024, 5, 1, 12, 0, 30.25, 1.5, 1);
  EXPECT_EQ(quarterSecond.azimuth, sunPositionAt(ZonedDateTime::utc(2024, 5, 1, 9, 30, 30, 250), -33.9, 151.2).azimuth);
}

TEST(SunShortcuts, AltitudesAtMillisecondsAgreeWithErfa) {
  for (std::int64_t ms = 1500000000000; ms < 1900000000000; ms += 37777777777) {
    const double ut = static_cast<double>(ms - 946728000000) / 86400000.0;
    const Observer place{-23.5, -46.6, 0.0};
    const double sun = sunAltitudeAt(ms, place.latitude, place.longitude);
    const double moon = moonAltitudeAt(ms, place.latitude, place.longitude);
    const double sunReference = testing::erfaHorizon(Body::Sun, ut, place).altitude;
    const double moonReference = testing::erfaHorizon(Body::Moon, ut, place).altitude;
    EXPECT_NEAR(sun, sunReference + refractionAngle(Refraction::Normal, sunReference), 1.0 / 60);
    EXPECT_NEAR(moon, moonReference + refractionAngle(Refraction::Normal, moonReference), 2.0 / 60);
  }
}

TEST(SunShortcuts, VisibleDiscFraction) {
  struct Case {
    double altitude, semiDiameter, fraction;
  };
  const Case cases[] = {{-0.25, 0.25, 0.0}, {0.0, 0.25, 0.5}, {0.25, 0.25, 1.0}, {3.0, 0.25, 1.0},
                        {-3.0, 0.25, 0.0},  {0.1, 0.25, 0.7}, {0.1, 0.0, 0.0},   {0.1, -1.0, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(visibleDiscFraction(c.altitude, c.semiDiameter), c.fraction, 1e-15);
  EXPECT_TRUE(std::isnan(visibleDiscFraction(0.1, std::nan(""))));
}

TEST(PlanetPositions, NamesOrderAndPositions) {
  const ZonedDateTime when = ZonedDateTime::utc(2025, 2, 1);
  EXPECT_TRUE(planetPositions(when, std::vector<std::string>{"Zuzur", "Moon", "Sun", "Vulcan"}).empty());
  const auto defaults = planetPositions(when);
  ASSERT_EQ(defaults.size(), 5u);
  const char* expected[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(defaults[i].first, expected[i]);

  const auto some = planetPositions(when, std::vector<std::string>{"Pluto", "Mars", "Pluto"});
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0].first, "Pluto");
  EXPECT_EQ(some[1].first, "Mars");
  const AstroVector mars = geoVector(Body::Mars, toAstroTime(when), Aberration::Corrected);
  const EquatorialCoordinates e = equatorialFromVector(mars);
  EXPECT_NEAR(some[1].second.point.ra, e.ra, 1e-12);
  EXPECT_NEAR(some[1].second.point.dec, e.dec, 1e-12);
  EXPECT_NEAR(some[1].second.distance, e.dist, 1e-15);
  EXPECT_FALSE(some[1].second.point.ofDate);
  EXPECT_FALSE(some[1].second.point.hasAltAz());
}

TEST(MoonSkyState, ValuesOfOnePlaceAndTime) {
  const MoonSkyState state = computeMoonSkyState(51.48, 0.0, 2024, 4, 8, 18, 17, 0.0, 0.0, 0);
  // Total solar eclipse day: the Moon is new, a few degrees from the Sun.
  EXPECT_GT(state.phaseAngle, 175.0);
  EXPECT_LT(state.phaseAngle, 185.0);
  EXPECT_NEAR(state.distanceKm, 360000, 3000);
  EXPECT_NEAR(
      state.semiDiameter,
      std::atan(1737.4 / std::sqrt(state.distanceKm * state.distanceKm - 1737.4 * 1737.4)) * base::kRadiansToDegrees,
      1e-12);
  EXPECT_EQ(state.discAboveHorizon, visibleDiscFraction(state.altitude, state.semiDiameter));
  EXPECT_EQ(state.brightLimbAngle,
            brightLimbAngleFromAltAz(state.sun.altitude, state.sun.azimuth, state.altitude, state.azimuth));
  EXPECT_NEAR(std::fabs(base::normalizeDegreesSigned(state.azimuth - state.sun.azimuth)), 0.0, 3.0);

  // The date-time shortcut reads the same civil fields.
  const ZonedDateTime zoned = ZonedDateTime::fromWallClock({2024, 4, 8, 20, 17, 0, 0, 0}, 2 * 3600);
  EXPECT_EQ(moonAzimuthAtDateTime(zoned, 51.48, 0.0), state.azimuth);
  EXPECT_EQ(astroTimeOfInstant(zoned).ut(), toAstroTime(ZonedDateTime::utc(2024, 4, 8, 18, 17)).ut());
}

TEST(MoonSkyState, PositionAloneMatchesTheFullState) {
  // Fractions of a second, zone and daylight offsets: the same fields give
  // the same instant and so the very same position.
  struct Case {
    int hour, minute;
    double seconds, zoneHours;
    int daylightHours;
  };
  for (const Case& c : {Case{18, 17, 0.0, 0.0, 0}, Case{3, 59, 59.999, 5.5, 0}, Case{23, 0, 12.25, -7.0, 1}}) {
    const MoonSkyState full = computeMoonSkyState(47.37, 8.54, 2025, 3, 14, c.hour, c.minute, c.seconds,
                                                  c.zoneHours, c.daylightHours);
    const AltAz alone = moonAltAzAtCivilTime(47.37, 8.54, 2025, 3, 14, c.hour, c.minute, c.seconds, c.zoneHours,
                                             c.daylightHours);
    EXPECT_EQ(alone.altitude, full.altitude) << c.hour;
    EXPECT_EQ(alone.azimuth, full.azimuth) << c.hour;
  }
}

TEST(MoonSkyState, PhaseAngleFromTheElongation) {
  for (double ut = 9000.0; ut < 9030.0; ut += 1.7) {
    const AstroTime time(ut);
    const double elongation = moonPhase(time);
    const MoonPhaseSample sample = moonPhaseSample(AstroTime(ut));
    EXPECT_NEAR(sample.phaseAngle, base::normalizeDegrees(180.0 - elongation), 1e-9);
    EXPECT_GE(sample.phaseAngle, 0.0);
    EXPECT_LT(sample.phaseAngle, 360.0);
  }
  EXPECT_THROW((void)pairLongitude(Body::Zuzur, AstroTime(0.0)), VivizAsBodyError);
  // The elongation is the difference of ecliptic longitudes, without aberration.
  const AstroTime time(9100.25);
  const double moon = eclipticOfDate(geoVector(Body::Moon, time, Aberration::None)).longitude;
  const double sun = eclipticOfDate(geoVector(Body::Sun, time, Aberration::None)).longitude;
  EXPECT_NEAR(moonPhase(time), base::normalizeDegrees(moon - sun), 1e-9);
}

TEST(MoonPhaseMemo, OneEntryPerMinuteOfUnixTime) {
  const auto at = [](int hour, int minute, int second) {
    return toAstroTime(ZonedDateTime::utc(2030, 1, 1, hour, minute, second));
  };
  const MoonPhaseSample early = moonPhaseSample(at(12, 0, 5));
  const MoonPhaseSample late = moonPhaseSample(at(12, 0, 55));
  EXPECT_EQ(early.phaseAngle, late.phaseAngle) << "the first instant of the minute counts";
  EXPECT_EQ(early.distanceKm, late.distanceKm);
  EXPECT_NE(moonPhaseSample(at(12, 1, 0)).phaseAngle, early.phaseAngle);

  // Minutes around the epoch: the quotient is truncated toward zero.
  const MoonPhaseSample before = moonPhaseSample(AstroTime(-10957.5 - 59.0 / 86400));
  const MoonPhaseSample after = moonPhaseSample(AstroTime(-10957.5 + 59.0 / 86400));
  EXPECT_EQ(before.phaseAngle, after.phaseAngle);

  // 512 minutes are kept, least recently used first out; a minute asked for
  // again in between stays.
  const MoonPhaseSample kept = moonPhaseSample(at(6, 0, 0));
  for (int i = 0; i < 513; ++i) {
    (void)moonPhaseSample(AstroTime(20000.0 + i / 1440.0));
    if (i == 300) (void)moonPhaseSample(at(6, 0, 30));
  }
  EXPECT_EQ(moonPhaseSample(at(6, 0, 50)).phaseAngle, kept.phaseAngle);
  EXPECT_NE(moonPhaseSample(at(12, 0, 55)).phaseAngle, early.phaseAngle) << "evicted, computed again at :55";

  // Unmemoised, each instant has its own values, equal to what the memo
  // holds for the instant that filled it.
  const MoonPhaseSample first = moonPhaseSample(at(18, 0, 5));
  EXPECT_EQ(moonPhaseSampleAt(at(18, 0, 5)).phaseAngle, first.phaseAngle);
  EXPECT_EQ(moonPhaseSampleAt(at(18, 0, 5)).semiDiameter, first.semiDiameter);
  EXPECT_NE(moonPhaseSampleAt(at(18, 0, 55)).phaseAngle, first.phaseAngle);
}

TEST(MoonLibration, KnownValueAndRanges) {
  // 1992-04-12 0h TD: optical -1.206 / +4.194 plus physical -0.025 / +0.006,
  // total libration l = -1.23, b = +4.20 degrees (Meeus, example 53.a).
  const MoonLibration libration = moonLibration(testing::atTt(2448724.5 - 2451545.0));
  EXPECT_NEAR(libration.longitude, -1.231, 0.006);
  EXPECT_NEAR(libration.latitude, 4.200, 0.006);
  EXPECT_NEAR(libration.distanceKm, 368409.7, 30.0);
  for (double u = -30000.0; u < 30000.0; u += 997.3) {
    const MoonLibration l = moonLibration(AstroTime(u));
    EXPECT_LT(std::fabs(l.longitude), 9.0);
    EXPECT_LT(std::fabs(l.latitude), 7.5);
    EXPECT_GT(l.diameter, 0.48);
    EXPECT_LT(l.diameter, 0.57);
  }
}

TEST(AngleHelpers, SignedDifferenceAndVectorAngle) {
  struct Case {
    double a, b, difference;
  };
  for (const Case& c : {Case{10, 350, 20}, Case{350, 10, -20}, Case{190, 10, 180}, Case{10, 190, 180}, Case{5, 5, 0}})
    EXPECT_EQ(base::normalizeDegreesSigned(c.a - c.b), c.difference) << c.a << " " << c.b;
  const AstroTime t(0.0);
  EXPECT_EQ(angleBetweenVectors({1.1, 2.3, 0.7, t}, {1.1, 2.3, 0.7, t}), 0.0);
  EXPECT_NEAR(angleBetweenVectors({1, 0, 0, t}, {1, 1, 0, t}), 45.0, 1e-12);
}

TEST(BrightLimb, PointsTowardTheSun) {
  // Sun straight above a Moon on the horizon: position angle 0, minus 90.
  EXPECT_NEAR(brightLimbAngleFromAltAz(30.0, 180.0, 0.0, 180.0), -90.0, 1e-12);
  // Sun level with the Moon, 90 degrees to the east of it.
  EXPECT_NEAR(brightLimbAngleFromAltAz(0.0, 90.0, 0.0, 0.0), 0.0, 1e-12);
}

TEST(YallopQ, CrescentInvisibleAtConjunctionAndEasyThreeDaysLater) {
  // New moon 2024-03-10 09:00 UTC; evening sky at Mecca.
  const Observer mecca{21.42, 39.83, 0.0};
  const double atConjunction = yallopQ(toAstroTime(ZonedDateTime::utc(2024, 3, 10, 15, 40)), mecca);
  const double threeDaysOn = yallopQ(toAstroTime(ZonedDateTime::utc(2024, 3, 13, 15, 40)), mecca);
  EXPECT_LT(atConjunction, -0.293) << "below Yallop's zone E limit: not visible";
  EXPECT_GT(threeDaysOn, 0.216) << "zone A: easily visible";
}

TEST(MoonBrightLimb, PositionAngleOfTheBrightLimbLessAQuarterTurn) {
  // Meeus, example 48.a: 1992 April 12 at 0h TD, χ = 285.0° (that is −75°).
  EXPECT_NEAR(moonBrightLimbAngle(8.6964, 20.6579, 13.7684, 134.6885), -75.0 - 90.0, 0.1);
  // The Sun due north of the Moon: χ = 0; due east (larger right ascension): χ = 90; due west: −90.
  EXPECT_NEAR(moonBrightLimbAngle(30, 100, 0, 100), -90.0, 1e-12);
  EXPECT_NEAR(moonBrightLimbAngle(0, 190, 0, 100), 0.0, 1e-12);
  EXPECT_NEAR(moonBrightLimbAngle(0, 10, 0, 100), -180.0, 1e-12);
}

}  // namespace
}  // namespace orvane::astro
