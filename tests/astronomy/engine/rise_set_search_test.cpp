#include "astronomy/engine/rise_set_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

std::string invalidArgumentText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

TEST(RiseSetArguments, AirDensityAndLimits) {
  EXPECT_DOUBLE_EQ(relativeAirDensity(0.0), 1.0);
  EXPECT_NEAR(relativeAirDensity(11000.0), 0.297, 0.001);
  EXPECT_LT(relativeAirDensity(30000.0), relativeAirDensity(20000.0));
  EXPECT_NO_THROW((void)relativeAirDensity(-500.0));
  EXPECT_NO_THROW((void)relativeAirDensity(100000.0));
  EXPECT_EQ(invalidArgumentText([] { (void)relativeAirDensity(100000.5); }),
            "elevationMeters value is not valid: 100000.5");
  EXPECT_EQ(invalidArgumentText([] { (void)relativeAirDensity(std::nan("")); }), "elevationMeters value is not valid: NaN");

  EXPECT_NO_THROW((void)maxAltitudeSlope(Body::Sun, 90.0));
  EXPECT_EQ(invalidArgumentText([] { (void)maxAltitudeSlope(Body::Sun, 90.000001); }),
            "Invalid geographic latitude: 90.000001");
  EXPECT_THROW((void)maxAltitudeSlope(Body::Zuzur, 10.0), VivizAsBodyError);
  EXPECT_THROW((void)maxAltitudeSlope(Body::EMB, 10.0), InvalidBodyError);
  EXPECT_THROW((void)maxAltitudeSlope(Body::SSB, 10.0), InvalidBodyError);
  EXPECT_NEAR(maxAltitudeSlope(Body::Moon, 0.0), 360.98564540070413 - 4.5, 1e-12);

  const AstroTime start(9000.0);
  // The elevation is checked first, then the target, the latitude and the body.
  EXPECT_EQ(invalidArgumentText([&] { (void)searchRiseSet(Body::Zuzur, {95.0, 0.0, -600.0}, Direction::Rise, start, 1); }),
            "elevationMeters value is not valid: -600");
  EXPECT_EQ(invalidArgumentText([&] { (void)searchAltitude(Body::Zuzur, {95.0, 0.0, 0.0}, Direction::Rise, start, 1, 0, 91); }),
            "Target altitude is not valid: 91");
  EXPECT_EQ(invalidArgumentText([&] { (void)searchRiseSet(Body::Zuzur, {95.0, 0.0, 0.0}, Direction::Rise, start, 1); }),
            "Invalid geographic latitude: 95");
  EXPECT_THROW((void)searchRiseSet(Body::Zuzur, {45.0, 0.0, 0.0}, Direction::Rise, start, 1), VivizAsBodyError);
  EXPECT_EQ(invalidArgumentText([&] { (void)searchRiseSet(Body::Sun, {89.0, 0.0, 0.0}, Direction::Rise, start, std::nan("")); }),
            "limitDays is not valid: NaN");
  EXPECT_THROW((void)searchRiseSet(Body::Star1, {45.0, 0.0, 0.0}, Direction::Rise, start, 1), InvalidBodyError);
  EXPECT_EQ(directionText(Direction::Set), "Direction.Set");
}

// The event as ERFA sees it: upper limb (Sun, Moon) or centre against the
// sea-level horizon refraction of 34 arcminutes.
double erfaEventFunction(Body body, double ut, const Observer& observer, Direction direction) {
  const testing::ErfaHorizon h = testing::erfaHorizon(body, ut, observer);
  const double radiusAu = body == Body::Sun ? kSunRadiusAu : body == Body::Moon ? kMoonRadiusAu : 0.0;
  const double limb = h.altitude + std::asin(radiusAu / h.distance) * base::kRadiansToDegrees + 0.5666666666666667;
  return direction == Direction::Rise ? limb : -limb;
}

// The first ascending crossing within [start, start + 1 day]: half-hour samples, then bisection.
std::optional<double> erfaEvent(Body body, double start, const Observer& observer, Direction direction) {
  const double step = 1.0 / 48.0;
  double a = start;
  double fa = erfaEventFunction(body, a, observer, direction);
  for (int i = 1; i <= 48; ++i) {
    const double b = start + i * step;
    const double fb = erfaEventFunction(body, b, observer, direction);
    if (fa < 0.0 && fb >= 0.0) {
      double lo = a, hi = b;
      while (hi - lo > 0.05 / 86400.0) {
        const double mid = (lo + hi) / 2.0;
        (erfaEventFunction(body, mid, observer, direction) < 0.0 ? lo : hi) = mid;
      }
      return (lo + hi) / 2.0;
    }
    a = b;
    fa = fb;
  }
  return std::nullopt;
}

TEST(RiseSetSearch, SunAndMoonWithinAMinuteOfErfaUpTo65Degrees) {
  const Observer places[] = {{0.0, 0.0, 0}, {51.48, 0.0, 0}, {-33.9, 151.2, 0}, {64.8, -147.7, 0},
                             {35.7, 139.7, 0}, {-54.8, -68.3, 0}};
  const ZonedDateTime days[] = {ZonedDateTime::utc(2024, 3, 20), ZonedDateTime::utc(2024, 6, 21),
                                ZonedDateTime::utc(1950, 12, 21), ZonedDateTime::utc(2090, 9, 5)};
  double worstSeconds = 0.0;
  int events = 0;
  for (const Observer& place : places) {
    for (const ZonedDateTime& day : days) {
      const double start = toAstroTime(day).ut() - place.longitude / 360.0;  // near local midnight
      for (Body body : {Body::Sun, Body::Moon}) {
        for (Direction direction : {Direction::Rise, Direction::Set}) {
          const std::optional<AstroTime> engine = searchRiseSet(body, place, direction, AstroTime(start), 1.0);
          const std::optional<double> reference = erfaEvent(body, start, place, direction);
          ASSERT_EQ(engine.has_value(), reference.has_value())
              << bodyName(body) << " " << directionText(direction) << " at " << place.latitude << " " << astroTimeText(AstroTime(start));
          if (!engine) continue;
          ++events;
          worstSeconds = std::max(worstSeconds, std::fabs(engine->ut() - *reference) * 86400.0);
        }
      }
    }
  }
  RecordProperty("worst_rise_set_seconds", std::to_string(worstSeconds));
  EXPECT_GT(events, 80);
  EXPECT_LT(worstSeconds, 60.0);
}

TEST(RiseSetSearch, PolarDayAndNightHaveNoEvent) {
  struct Case {
    double latitude;
    int month;
  };
  for (const Case& c : {Case{78.2, 6}, Case{78.2, 12}, Case{-78.2, 6}, Case{-78.2, 12}}) {
    const Observer place{c.latitude, 15.6, 0.0};
    const AstroTime start = toAstroTime(ZonedDateTime::utc(2024, c.month, 21));
    EXPECT_FALSE(searchRiseSet(Body::Sun, place, Direction::Rise, start, 1.0)) << c.latitude << " " << c.month;
    EXPECT_FALSE(searchRiseSet(Body::Sun, place, Direction::Set, start, 1.0)) << c.latitude << " " << c.month;
    EXPECT_FALSE(erfaEvent(Body::Sun, start.ut(), place, Direction::Rise));
  }
}

TEST(RiseSetSearch, StartingJustAfterARiseFindsTheNextOne) {
  const Observer place{48.2, 16.4, 0.0};
  const std::optional<AstroTime> rise =
      searchRiseSet(Body::Sun, place, Direction::Rise, toAstroTime(ZonedDateTime::utc(2024, 5, 1)), 1.0);
  ASSERT_TRUE(rise);
  const std::optional<AstroTime> next =
      searchRiseSet(Body::Sun, place, Direction::Rise, addDays(*rise, 1.0 / 86400.0), 2.0);
  ASSERT_TRUE(next);
  EXPECT_NEAR(next->ut() - rise->ut(), 1.0, 0.01);
}

TEST(RiseSetSearch, BackwardSearchesStopAtTheirLimit) {
  const Observer place{40.7, -74.0, 0.0};
  const AstroTime noon = toAstroTime(ZonedDateTime::utc(2024, 7, 10, 17));
  const std::optional<AstroTime> rise = searchRiseSet(Body::Sun, place, Direction::Rise, noon, -1.0);
  ASSERT_TRUE(rise);
  EXPECT_LT(rise->ut(), noon.ut());
  EXPECT_GT(rise->ut(), noon.ut() - 0.5);
  const std::optional<AstroTime> forward = searchRiseSet(Body::Sun, place, Direction::Rise, AstroTime(noon.ut() - 1.0), 1.0);
  ASSERT_TRUE(forward);
  EXPECT_NEAR(forward->ut(), rise->ut(), 1e-6);
  // The same rise lies further back than 0.2 days: beyond that limit, none.
  EXPECT_FALSE(searchRiseSet(Body::Sun, place, Direction::Rise, noon, -0.2));
}

TEST(RiseSetSearch, HeightThinsTheRefractedHorizon) {
  const AstroTime start = toAstroTime(ZonedDateTime::utc(2024, 2, 1));
  const std::optional<AstroTime> seaLevel = searchRiseSet(Body::Sun, {46.5, 8.0, 0.0}, Direction::Set, start, 1.0);
  const std::optional<AstroTime> summit = searchRiseSet(Body::Sun, {46.5, 8.0, 4000.0}, Direction::Set, start, 1.0);
  ASSERT_TRUE(seaLevel && summit);
  // Less air: a higher apparent horizon, so an earlier set by about a minute.
  EXPECT_LT(summit->ut(), seaLevel->ut());
  EXPECT_GT(seaLevel->ut() - summit->ut(), 30.0 / 86400.0);
}

TEST(RiseSetSearch, TwilightAltitudes) {
  const Observer place{52.5, 13.4, 0.0};
  const AstroTime start = toAstroTime(ZonedDateTime::utc(2024, 10, 1, 12));
  for (double target : {6.0, -6.0, -12.0, -18.0}) {
    const std::optional<AstroTime> dusk = searchSunAltitude(place, Direction::Set, start, target);
    ASSERT_TRUE(dusk) << target;
    const EquatorialCoordinates e = computeEquatorial(Body::Sun, *dusk, place, EquatorEpoch::OfDate);
    EXPECT_NEAR(computeHorizon(*dusk, place, e.ra, e.dec, Refraction::None).altitude, target, 1e-4);
  }
  // At 52.5 N in June the Sun never gets to -18 degrees.
  EXPECT_FALSE(searchSunAltitude(place, Direction::Set, toAstroTime(ZonedDateTime::utc(2024, 6, 21, 12)), -18.0));
}

// The Sun's and Moon's searches follow the direct search (the full altitude
// function at every sample) over days and weeks forward and backward, where
// they move through many interpolated spans (the polar day and the Moon's
// weeks below a southern horizon), and for targets near the zenith: the same
// events within a second.
TEST(RiseSetSearch, SunAndMoonFollowTheDirectSearchOverSeveralDays) {
  struct Case {
    Body body;
    Observer observer;
    double radiusAu;
    double target;
  };
  const Case cases[] = {
      {Body::Sun, {60.2, 24.9, 0.0}, kSunRadiusAu, -0.5666666666666667},
      {Body::Sun, {69.65, 18.96, 0.0}, kSunRadiusAu, -0.5666666666666667},
      {Body::Sun, {-78.0, 166.7, 50.0}, 0.0, -6.0},
      {Body::Sun, {10.0, -84.0, 0.0}, 0.0, 86.0},
      {Body::Moon, {35.7, 139.7, 0.0}, kMoonRadiusAu, -0.5666666666666667},
      {Body::Moon, {-70.0, 0.0, 0.0}, kMoonRadiusAu, -0.5666666666666667},
      {Body::Moon, {0.5, 32.6, 1200.0}, 0.0, 80.0},
  };
  int events = 0;
  for (const Case& c : cases) {
    for (const double startUt : {8766.3, 8876.0, 8956.7, 9037.1}) {  // 2024: January, late April, July, October
      for (const double limitDays : {3.7, -3.7, 25.0, -25.0}) {
        for (const Direction direction : {Direction::Rise, Direction::Set}) {
          const AstroTime start(startUt);
          const std::optional<AstroTime> direct = searchAltitudeFunction(
              altitudeSearchFunction(c.body, c.observer, direction, c.radiusAu, c.target),
              maxAltitudeSlope(c.body, c.observer.latitude), start, limitDays);
          const std::optional<AstroTime> found =
              searchAltitude(c.body, c.observer, direction, start, limitDays, c.radiusAu, c.target);
          ASSERT_EQ(found.has_value(), direct.has_value())
              << bodyName(c.body) << " " << c.observer.latitude << " " << c.target << " from " << startUt << " "
              << limitDays << " " << directionText(direction);
          if (!found) continue;
          ++events;
          EXPECT_NEAR(found->ut(), direct->ut(), 1.0 / 86400.0)
              << bodyName(c.body) << " " << c.observer.latitude << " " << c.target << " from " << startUt << " "
              << limitDays << " " << directionText(direction);
        }
      }
    }
  }
  EXPECT_GT(events, 150);
}

TEST(HourAngleSearch, CulminationsAndLimits) {
  const Observer place{-31.95, 115.86, 0.0};
  const AstroTime start = toAstroTime(ZonedDateTime::utc(2024, 11, 5));
  const HourAngleEvent transit = searchHourAngle(Body::Mars, place, start, 0.0);
  const auto altitudeAt = [&](double ut) {
    const AstroTime t(ut);
    const EquatorialCoordinates e = computeEquatorial(Body::Mars, t, place, EquatorEpoch::OfDate);
    return computeHorizon(t, place, e.ra, e.dec, Refraction::Normal).altitude;
  };
  EXPECT_NEAR(transit.horizontal.altitude, altitudeAt(transit.time.ut()), 1e-9);
  EXPECT_GT(transit.horizontal.altitude, altitudeAt(transit.time.ut() - 0.01));
  EXPECT_GT(transit.horizontal.altitude, altitudeAt(transit.time.ut() + 0.01));
  EXPECT_GT(transit.time.ut(), start.ut());
  EXPECT_LT(transit.time.ut(), start.ut() + 1.0);

  // A few minutes after a culmination the next one is almost a day away.
  const HourAngleEvent next = searchHourAngle(Body::Mars, place, addDays(transit.time, 0.003), 0.0);
  EXPECT_NEAR(next.time.ut() - transit.time.ut(), 0.997, 0.01);

  const HourAngleEvent lower = searchHourAngle(Body::Sun, place, start, 12.0);
  EXPECT_LT(lower.horizontal.altitude, -30.0);

  EXPECT_EQ(invalidArgumentText([&] { (void)searchHourAngle(Body::Sun, place, start, 24.0); }),
            "hourAngle=24 is out of the allowed range [0, 24).");
  EXPECT_NO_THROW((void)searchHourAngle(Body::Sun, place, start, 23.999));
  EXPECT_THROW((void)searchHourAngle(Body::Zuzur, place, start, 1.0), VivizAsBodyError);
  EXPECT_THROW((void)searchHourAngle(Body::Sun, place, start, std::nan("")), std::invalid_argument);
}

TEST(SunMoonDiscs, TotalEclipseOverDallas) {
  const ZonedDateTime maximum = ZonedDateTime::utc(2024, 4, 8, 18, 42, 40);
  const SunMoonDiscState discs = sunMoonDiscs(maximum, {32.78, -96.80, 0.0});
  EXPECT_EQ(discs.dateTime, maximum);
  EXPECT_NEAR(discs.sunRadius, 0.2664, 0.001);
  EXPECT_GT(discs.moonRadius, discs.sunRadius) << "a total eclipse";
  EXPECT_LT(discs.separation, discs.moonRadius - discs.sunRadius);
  EXPECT_NEAR(discs.sunAltitude, discs.moonAltitude, 0.05);
  EXPECT_NEAR(discs.sunAltitude, 64.0, 1.0);
}

}  // namespace
}  // namespace orvane::astro
