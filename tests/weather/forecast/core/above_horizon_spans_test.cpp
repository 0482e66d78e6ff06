/*
 * Checks the spans during which the Sun or Moon is above the horizon, together with the row
 * lookup, time conversion and altitude interpolation they rest on. The span functions take the
 * rise and set search as a parameter, so a scripted list of events stands in for the astronomy and
 * each case is exact to the minute. Forecast rows then matter only where events leave a gap, such
 * as whether the body was up at the start. The last test runs the real search for one place and
 * allows a few minutes of tolerance.
 */
#include "weather/forecast/core/above_horizon_spans.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "weather/forecast/core/forecast_hour_fixtures.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using testing::at;
using testing::forecastOf;

// A search that answers from a script of events: the first of the body's
// events in that direction at or after the start.
struct ScriptedSearch {
  // Each list must be in ascending order, since the first entry not before the start is returned.
  std::map<std::pair<SkyBody, RiseSet>, std::vector<DateTime>> events;
  // Mutable because function() is const and its lambda counts through a const this.
  mutable int calls = 0;

  // The returned search points back at this object, which therefore has to outlive it.
  BodyEventSearch function() const {
    return [this](SkyBody body, RiseSet direction, const DateTime& start) -> std::optional<DateTime> {
      ++calls;
      const auto found = events.find({body, direction});
      if (found == events.end()) return std::nullopt;
      for (const DateTime& t : found->second) {
        // An event exactly at the start counts as found. A caller that wants the next one must
        // move its start past it.
        if (!t.isBefore(start)) return t;
      }
      return std::nullopt;
    };
  }
};

TEST(AboveHorizonSpansTest, ClosestRowAndWallClockConversions) {
  PointForecast forecast = forecastOf(0, {1, 2, 3});
  EXPECT_EQ(closestForecastRow(forecast, at(0, 30)).localTime, at(0));  // a tie keeps the earlier row
  EXPECT_EQ(closestForecastRow(forecast, at(0, 31)).localTime, at(1));
  EXPECT_EQ(closestForecastRow(forecast, at(9)).localTime, at(2));
  EXPECT_EQ(wallTimeToUtc(forecast, at(1, 17)), at(-1, 17));
  EXPECT_EQ(utcToWallTime(forecast, at(-1, 17)), at(1, 17));
  // A clock change within the forecast: the nearest row's offset one way,
  // the first row's the other way.
  forecast.hours[2].time = at(1);
  // The last row now pairs wall time 02:00 with 01:00 UTC, one hour apart instead of two. Its
  // offset turns 02:00 into 01:00, while the first row's two hours turn 01:00 back into 03:00, so
  // here the two conversions do not undo each other.
  EXPECT_EQ(wallTimeToUtc(forecast, at(2)), at(1));
  EXPECT_EQ(utcToWallTime(forecast, at(1)), at(3));
}

TEST(AboveHorizonSpansTest, AltitudeInterpolatedAndHeldAtTheEnds) {
  PointForecast forecast = forecastOf(10, {-4, 8});
  forecast.hours[0].moonAltitude = 20;
  forecast.hours[1].moonAltitude = 10;
  struct Case {
    DateTime time;
    SkyBody body;
    double altitude;
  } cases[] = {
      {at(9), SkyBody::sun, -4},   {at(10), SkyBody::sun, -4}, {at(10, 15), SkyBody::sun, -1},
      {at(11), SkyBody::sun, 8},   {at(12), SkyBody::sun, 8},  {at(10, 30), SkyBody::moon, 15},
  };
  // A quarter of the way from −4 to 8 gives −4 + 0.25 · 12 = −1 at 10:15. Before the first row and
  // after the last the end value is held, not extrapolated.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(*bodyAltitudeAt(forecast, c.body, c.time), c.altitude);
  EXPECT_FALSE(bodyAltitudeAt(PointForecast{}, SkyBody::sun, at(10)).has_value());
  // Rows out of order: the first pair that brackets the time.
  PointForecast disordered = forecastOf(10, {1, 2, 3});
  disordered.hours[1].localTime = at(8);
  // The rows now read 10:00, 08:00, 12:00. The first pair does not contain 11:00, the second does
  // at three quarters of its length: 2 + 0.75 · 1 = 2.75.
  EXPECT_DOUBLE_EQ(*bodyAltitudeAt(disordered, SkyBody::sun, at(11)), 2.75);
}

TEST(AboveHorizonSpansTest, SunSpanOfTheDayInEachCase) {
  const PointForecast polarDay = forecastOf(0, std::vector<double>(24, 5));
  const PointForecast polarNight = forecastOf(0, std::vector<double>(24, -5));
  PointForecast upAtMidnight = forecastOf(0, std::vector<double>(24, -1));
  // Only the midnight row is above the horizon, which is what decides between the two cases where
  // the set comes before the rise.
  upAtMidnight.hours[0].sunAltitude = 1;
  const DateTime rise = at(4, 50);
  const DateTime set = at(21, 10);
  struct Case {
    const char* name;
    const PointForecast* forecast;
    std::vector<DateTime> rises, sets;
    AboveHorizonSpan span;
  } cases[] = {
      {"rise and set", &polarNight, {rise}, {set}, {rise, set}},
      {"polar day", &polarDay, {}, {}, {at(0), at(24)}},
      {"polar night", &polarNight, {}, {}, kEmptyAboveHorizonSpan},
      {"only a set", &polarNight, {}, {set}, {at(0), set}},
      {"only a rise", &polarNight, {rise}, {}, {rise, at(24)}},
      {"set before rise, up at midnight", &upAtMidnight, {set + Duration::hours(2)}, {at(1)},
       {at(0), at(1)}},
      {"set before rise, down at midnight", &polarNight, {set + Duration::hours(2)}, {at(1)},
       {set + Duration::hours(2), at(24)}},
      // Events of the next day are not today's.
      {"tomorrow's events", &polarNight, {rise + Duration::hours(24)}, {at(24)}, kEmptyAboveHorizonSpan},
      {"event a minute before midnight", &polarNight, {at(-1, 59)}, {set}, {at(0), set}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSearch search;
    search.events[{SkyBody::sun, RiseSet::rise}] = c.rises;
    search.events[{SkyBody::sun, RiseSet::set}] = c.sets;
    // Asked at 13:12, yet the spans begin at 00:00 or at a rise already past: the whole calendar
    // day is covered, not just the rest of it.
    EXPECT_EQ(sunAboveHorizonToday(*c.forecast, at(13, 12), search.function()), c.span);
  }
}

TEST(AboveHorizonSpansTest, MoonSpanFromItsRiseToItsSetOrTheHorizonEnd) {
  PointForecast up = forecastOf(0, std::vector<double>(6, -5));
  for (auto& hour : up.hours) hour.moonAltitude = 12;
  PointForecast down = forecastOf(0, std::vector<double>(6, -5));
  const DateTime now = at(2);
  // At 50 hours on the at() scale, so the set at 60 lies beyond it and the span is cut there.
  const DateTime horizonEnd = now + Duration::hours(48);
  struct Case {
    const char* name;
    const PointForecast* forecast;
    std::vector<DateTime> rises, sets;
    AboveHorizonSpan span;
  } cases[] = {
      {"risen two days ago", &up, {at(-70), at(-45)}, {at(20)}, {at(-45), at(20)}},
      {"up without a rise in 72 h", &up, {at(-73)}, {at(20)}, {now, at(20)}},
      {"up, setting after the horizon", &up, {at(-3)}, {at(60)}, {at(-3), horizonEnd}},
      {"up, no set", &up, {at(-3)}, {}, {at(-3), horizonEnd}},
      {"rises later", &down, {at(5)}, {at(5), at(14)}, {at(5), at(14)}},
      {"rises at the horizon end", &down, {horizonEnd}, {}, {horizonEnd, horizonEnd}},
      {"rises after the horizon end", &down, {horizonEnd + Duration::minutes(1)}, {}, kEmptyAboveHorizonSpan},
      {"never rises", &down, {}, {}, kEmptyAboveHorizonSpan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSearch search;
    search.events[{SkyBody::moon, RiseSet::rise}] = c.rises;
    search.events[{SkyBody::moon, RiseSet::set}] = c.sets;
    EXPECT_EQ(moonAboveHorizonSpan(*c.forecast, now, horizonEnd, search.function()), c.span);
  }
}

TEST(AboveHorizonSpansTest, LatestMoonriseStopsOnASearchThatDoesNotAdvance) {
  // A search that always answers the same past instant must not loop.
  int calls = 0;
  const BodyEventSearch stuck = [&calls](SkyBody, RiseSet, const DateTime&) -> std::optional<DateTime> {
    ++calls;
    return at(0);
  };
  EXPECT_EQ(latestMoonriseBefore(at(1), stuck), at(0));
  // Allows one call for each minute of the 72 hours plus one, 4321 in all, so a step as small as a
  // minute still passes and an endless loop does not.
  EXPECT_LE(calls, 72 * 60 + 1);
}

TEST(AboveHorizonSpansTest, EngineSearchFindsTheSunriseAtThePlace) {
  // Zurich, wall clock two hours ahead of UTC; sunrise on 10 June about 05:30.
  PointForecast forecast = forecastOf(0, std::vector<double>(24, -5));
  const auto rise = nextBodyEvent(forecast, SkyBody::sun, RiseSet::rise, at(0), 47.37, 8.54);
  ASSERT_TRUE(rise.has_value());
  EXPECT_LT(std::abs(rise->difference(at(5, 29)).inMinutes()), 5);
  const auto set = nextBodyEvent(forecast, SkyBody::sun, RiseSet::set, at(0), 47.37, 8.54);
  ASSERT_TRUE(set.has_value());
  EXPECT_LT(std::abs(set->difference(at(21, 22)).inMinutes()), 5);
  // Without rows there is no offset between wall clock and UTC to convert with, so the answer is
  // empty.
  EXPECT_FALSE(nextBodyEvent(PointForecast{}, SkyBody::sun, RiseSet::rise, at(0), 47.37, 8.54).has_value());
  // Polar day at 80° N in June: no set within the search's 4 days.
  EXPECT_FALSE(nextBodyEvent(forecast, SkyBody::sun, RiseSet::set, at(0), 80, 8.54).has_value());
}

}  // namespace
}  // namespace orvane::weather
