#include "weather/sun_imagery/core/solar_sky_state.h"

#include <gtest/gtest.h>

#include "astronomy/engine/astro_time.h"

namespace orvane::weather {
namespace {

using base::DateTime;

TEST(SolarSkyState, DayEventsAroundTheMoment) {
  // Zurich, a June afternoon: sunrise about 03:30 UTC, noon 11:30, sunset 19:25.
  const DateTime t = DateTime::utc(2024, 6, 20, 15);
  const SolarSkyState state = computeSunSkyState(t, 400, 47.37, 8.54);
  EXPECT_EQ(state.time, t);
  EXPECT_NEAR(state.diameter, 2 * state.position.semiDiameter, 1e-12);
  EXPECT_NEAR(state.diameter, 0.525, 0.003);
  EXPECT_GT(state.position.altitude, 20);
  EXPECT_EQ(state.constellationSymbol, "Tau");  // the Sun enters Gemini on the 21st
  const auto hoursFromMidnight = [](const DateTime& d) {
    return (d.toUtc().millisecondsSinceEpoch() - DateTime::utc(2024, 6, 20).millisecondsSinceEpoch()) / 3.6e6;
  };
  EXPECT_NEAR(hoursFromMidnight(state.sunrise), 3.5, 0.2);
  EXPECT_NEAR(hoursFromMidnight(state.transit), 11.45, 0.1);
  EXPECT_NEAR(hoursFromMidnight(state.sunset), 19.45, 0.2);
  EXPECT_FALSE(state.transit.isUtc());
  // The next perihelion is early January, the next solar eclipse anywhere
  // the annular one of 2 October 2024.
  EXPECT_EQ(state.nextPerihelion.kind, astro::ApsisKind::Pericenter);
  const DateTime perihelion = DateTime::fromMillisecondsSinceEpoch(
      astro::astroTimeToEpochMillis(state.nextPerihelion.time), true);
  EXPECT_EQ(perihelion.year(), 2025);
  EXPECT_EQ(perihelion.month(), 1);
  const DateTime eclipse = DateTime::fromMillisecondsSinceEpoch(
      astro::astroTimeToEpochMillis(state.nextSolarEclipse.peak), true);
  EXPECT_EQ(eclipse.month(), 10);
  EXPECT_EQ(eclipse.day(), 2);
}

TEST(SolarSkyState, BeforeMidnightKeepsThatDaysNoon) {
  // 23:00 local solar time: the noon is the one of the same day, not the next.
  const DateTime t = DateTime::utc(2024, 3, 1, 23);
  const SolarSkyState state = computeSunSkyState(t, 0, 51.5, 0);
  EXPECT_TRUE(state.transit.isBefore(t));
  EXPECT_GE(t.difference(state.transit).inHours(), 10);
  EXPECT_TRUE(state.sunrise.isBefore(state.transit));
  EXPECT_TRUE(state.sunset.isAfter(state.transit));
}

TEST(SolarSkyState, PolarNightPutsRiseAndSetAtNoon) {
  const SolarSkyState state = computeSunSkyState(DateTime::utc(2024, 12, 21, 10), 0, 78.2, 15.6);
  EXPECT_EQ(state.sunrise, state.transit);
  EXPECT_EQ(state.sunset, state.transit);
  EXPECT_LT(state.position.altitude, 0);
}

TEST(SolarSkyState, APreviousStateLendsItsEvents) {
  const SolarSkyState first = computeSunSkyState(DateTime::utc(2024, 6, 20, 15), 400, 47.37, 8.54);
  const DateTime later = DateTime::utc(2024, 12, 22, 12);
  const SolarSkyState second = computeSunSkyState(later, 400, 47.37, 8.54, first);
  EXPECT_EQ(second.time, later);
  EXPECT_EQ(second.sunrise, first.sunrise);
  EXPECT_EQ(second.sunset, first.sunset);
  EXPECT_TRUE(second.nextPerihelion.time.sameRecord(first.nextPerihelion.time));
  // The position and constellation follow the new moment.
  EXPECT_EQ(second.constellationSymbol, "Sgr");
  EXPECT_LT(second.position.altitude, first.position.altitude);
}

}  // namespace
}  // namespace orvane::weather
