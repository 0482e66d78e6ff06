/*
 * Checks the rows of one day's sky list stage by stage: the UTC window a month's events are taken
 * from, entries made from fractions of a day, culminations, calendar rows, and the sorted list
 * from computeDayRows. Places carry their own zone, so the expected wall clocks do not depend on
 * the machine. Zone arithmetic is compared exactly, while astronomical results get bounds or
 * tolerances.
 */
#include "planning/sky_events/core/sky_event_day_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "astronomy/sky/sun_event_day.h"
#include "base/date_time.h"
#include "planning/sky_events/core/sky_event_calendar_builder.h"
#include "planning/sky_events/core/test_zones.h"

namespace orvane::planning {
namespace {

using testing::fixedZone;
using testing::OneChangeZone;
using testing::zoneOf;

std::int64_t utcMicros(int y, int mo, int d, int h = 0, int mi = 0) {
  return base::DateTime::utc(y, mo, d, h, mi).microsecondsSinceEpoch();
}

TEST(MonthEventWindow, RunsFromEightDaysBeforeTheMonthToFifteenDaysAfterIt) {
  for (const int day : {1, 15, 31}) {
    (void)day;  // any date of the month gives the same window
    const auto [start, end] = monthEventWindow(fixedZone(60), 2025, 3);
    // February 2025 has 28 days, so eight days back from 1 March is 21 February, and midnight at
    // UTC+1 is 23:00 UTC on the day before.
    EXPECT_EQ(start, utcMicros(2025, 2, 20, 23));  // 21 February 00:00 at UTC+1
    EXPECT_EQ(end, utcMicros(2025, 4, 15, 23));    // 16 April 00:00 at UTC+1
  }
}

TEST(MonthEventWindow, WholeDaysAcrossAClockChangeMoveTheEndByTheChange) {
  // Clocks go from UTC+1 to UTC+2 on 5 April, inside the fifteen days after March.
  const auto zone = zoneOf(std::make_shared<OneChangeZone>("Test/Change", 3600, 7200, utcMicros(2025, 4, 5, 1)));
  const auto [start, end] = monthEventWindow(zone, 2025, 3);
  EXPECT_EQ(start, utcMicros(2025, 2, 20, 23));
  // The same instant as with a fixed UTC+1: the days count as 24 hours each, so the end is not
  // pulled back to local midnight after the change.
  EXPECT_EQ(end, utcMicros(2025, 4, 15, 23));  // 16 April 01:00 on the clocks of UTC+2
  EXPECT_EQ(zone.wallClockAt(end).hour, 1);
}

TEST(DayEntries, NegativeOrMissingFractionsGiveNoEntryAndZeroIsMidnight) {
  const DayRowPlace place{48.0, 11.0, fixedZone(60)};
  const DayRowDate date{2025, 3, 1};
  // Fractions of the local day, with 0.5 at noon. Indexes 0 and 1 are negative, 3 is NaN and 9
  // lies past the five values, and each of these must give no entry. Index 2 is a real event at
  // 00:00, so a check for "greater than zero" would lose it.
  const std::vector<double> fractions = {-1, -2, 0, std::numeric_limits<double>::quiet_NaN(), 0.5};
  EXPECT_FALSE(sunEventEntry(place, date, 1.0, fractions, 0, EventType::Sunrise));
  EXPECT_FALSE(sunEventEntry(place, date, 1.0, fractions, 1, EventType::Sunrise));
  EXPECT_FALSE(sunEventEntry(place, date, 1.0, fractions, 3, EventType::Sunrise));
  EXPECT_FALSE(sunEventEntry(place, date, 1.0, fractions, 9, EventType::Sunrise));
  const auto midnight = sunEventEntry(place, date, 1.0, fractions, 2, EventType::Sunrise);
  ASSERT_TRUE(midnight);
  EXPECT_EQ(midnight->time, (base::WallClock{2025, 3, 1}));
  EXPECT_EQ(midnight->azimuth, 0);  // not asked for
  const auto noon = sunEventEntry(place, date, 1.0, fractions, 4, EventType::Sunset, true);
  ASSERT_TRUE(noon);
  EXPECT_EQ(noon->time, (base::WallClock{2025, 3, 1, 12}));
  // At 11° E the Sun crosses the meridian after 12:00 at UTC+1, whose own meridian is 15° E: four
  // degrees are 16 minutes. At clock noon the azimuth is therefore still short of 180, which the
  // wide tolerance allows for.
  EXPECT_NEAR(noon->azimuth, 180, 10);
  const auto moon = moonEventEntry(place, date, 1.0, fractions, 4, EventType::Moonrise);
  ASSERT_TRUE(moon);
  EXPECT_GE(moon->azimuth, 0);
  EXPECT_LT(moon->azimuth, 360);
}

TEST(DayEntries, AnIntervalNeedsBothEnds) {
  std::vector<DayRow> rows;
  const SkyEventEntry end{EventType::CivilRise, {2025, 3, 1, 6, 30}, 0, 0, {}};
  // A band with only one known end is dropped and leaves the list as it was, whichever end is
  // missing.
  addIntervalRow(rows, EventType::CivilRise, std::nullopt, end);
  addIntervalRow(rows, EventType::CivilRise, end, std::nullopt);
  EXPECT_TRUE(rows.empty());
  addIntervalRow(rows, EventType::CivilRise, SkyEventEntry{EventType::CivilRise, {2025, 3, 1, 6}, 0, 0, {}}, end);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<TwilightIntervalRow>(rows[0]).end.time.minute, 30);
}

TEST(SolarCulminations, MidsummerAboveTheArcticCircleHasAMidnightSunAboveTheHorizon) {
  const DayRowPlace tromso{69.65, 18.96, fixedZone(120)};
  const auto rows = solarCulminations(tromso, {2025, 6, 21});
  ASSERT_EQ(rows.size(), 2u);
  // The order here is by type, not by time: 18.96° E lies about 11° west of the meridian of UTC+2,
  // so the lower culmination comes roughly 45 minutes after 00:00, long before noon.
  EXPECT_EQ(rows[0].entry.type, EventType::Noon);
  EXPECT_EQ(rows[1].entry.type, EventType::Midnight);
  // With the Sun at 23.4° north, the upper culmination is at about 90 - 69.65 + 23.4 = 43.8° and
  // the lower one at 69.65 + 23.4 - 90 = 3.1°.
  EXPECT_GT(*rows[0].sunAltitude, 40);
  EXPECT_GT(*rows[1].sunAltitude, 0);
  // North is both 0 and 360, so the distance is taken the shorter way round: 359.5 counts as 0.5.
  EXPECT_LT(std::min(rows[1].entry.azimuth, 360 - rows[1].entry.azimuth), 2);  // due north
  EXPECT_EQ(rows[1].entry.time.microsecond, 0);
}

TEST(SolarCulminations, ACulminationJustBeforeTheDayIsLeftOutAndTheNextOneFound) {
  // Early November the Sun runs 16 minutes fast: at longitude 0 in UTC its
  // lower culmination comes at about 23:44, before the day and again at its end.
  const DayRowPlace greenwich{51.48, 0.0, fixedZone(0)};
  const auto rows = solarCulminations(greenwich, {2025, 11, 3});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].entry.type, EventType::Noon);
  EXPECT_EQ(rows[0].entry.time.hour, 11);
  EXPECT_NEAR(rows[0].entry.time.minute, 43, 2);
  EXPECT_EQ(rows[1].entry.type, EventType::Midnight);
  EXPECT_EQ(rows[1].entry.time.day, 3);
  EXPECT_EQ(rows[1].entry.time.hour, 23);
  // The Sun stands near 15° south, which puts the lower culmination at about 51.5 - 90 - 15 =
  // -53.5°.
  EXPECT_LT(*rows[1].sunAltitude, -20);
}

TEST(CalendarRows, MoonValuesOnlyForRecordsThatShowTheMoon) {
  const DayRowPlace place{-33.9, 18.4, fixedZone(120)};
  SkyEventRecord planets;
  planets.kind = SkyEventKind::conjunction;
  planets.body = "Jupiter";
  planets.secondBody = "Saturn";
  planets.timeMicroseconds = utcMicros(2020, 12, 21, 18, 30);
  const CalendarEventRow without = calendarEventRow(planets, place);
  EXPECT_FALSE(without.moonAltitude || without.moonAzimuth || without.sunAltitude || without.moonIlluminatedPercent);
  EXPECT_EQ(without.latitude, -33.9);
  EXPECT_EQ(without.time, (base::WallClock{2020, 12, 21, 20, 30}));

  // Same kind and time as before, so only the Moon among the two bodies can account for the values
  // that now appear.
  SkyEventRecord moonVenus = planets;
  moonVenus.body = "Moon";
  moonVenus.secondBody = "Venus";
  const CalendarEventRow with = calendarEventRow(moonVenus, place);
  ASSERT_TRUE(with.moonAltitude && with.moonAzimuth && with.sunAltitude && with.moonIlluminatedPercent);
  EXPECT_GE(*with.moonIlluminatedPercent, 0);
  EXPECT_LE(*with.moonIlluminatedPercent, 100);
}

TEST(DayRowComputation, ADayHasItsSunMoonAndCalendarRowsInOrder) {
  const DayRowPlace munich{48.14, 11.58, fixedZone(60)};
  SkyEventRecord today;
  today.kind = SkyEventKind::fullMoon;
  today.timeMicroseconds = utcMicros(2025, 3, 14, 6, 55);
  SkyEventRecord tomorrow = today;
  tomorrow.kind = SkyEventKind::perigee;
  // Still 14 March in UTC, so this record is left out only if the day is judged in the place's
  // zone.
  tomorrow.timeMicroseconds = utcMicros(2025, 3, 14, 23, 30);  // 15 March 00:30 local
  const auto rows = computeDayRows(munich, {2025, 3, 14}, {today, tomorrow});

  int sunrises = 0, sunsets = 0, noons = 0, boundaries = 0, intervals = 0, calendar = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(isRowOnDay(rows[i], 2025, 3, 14));
    if (i > 0) {
      // Comparing neighbours is enough to prove the whole list sorted; rows that compare equal may
      // stand side by side.
      EXPECT_LE(compareDayRows(rows[i - 1], rows[i]), 0);
    }
    if (const auto* row = std::get_if<SunMoonEventRow>(&rows[i])) {
      sunrises += row->entry.type == EventType::Sunrise;
      sunsets += row->entry.type == EventType::Sunset;
      noons += row->entry.type == EventType::Noon;
      boundaries += row->darknessBoundary;
      if (row->entry.type == EventType::Sunrise) {
        EXPECT_NEAR(row->entry.azimuth, 90, 10);
      }
      if (row->entry.type == EventType::Moonrise) {
        EXPECT_TRUE(row->moonIlluminatedPercent && row->sunAltitude);
      }
    }
    intervals += std::holds_alternative<TwilightIntervalRow>(rows[i]);
    if (const auto* row = std::get_if<CalendarEventRow>(&rows[i])) {
      ++calendar;
      EXPECT_EQ(row->record.kind, SkyEventKind::fullMoon);
    }
  }
  EXPECT_EQ(sunrises, 1);
  EXPECT_EQ(sunsets, 1);
  EXPECT_EQ(noons, 1);
  EXPECT_EQ(boundaries, 2);
  EXPECT_EQ(intervals, 10);
  EXPECT_EQ(calendar, 1);
}

// The bands of a day by kind, in list order.
std::vector<EventType> bandKinds(const std::vector<DayRow>& rows) {
  std::vector<EventType> kinds;
  for (const DayRow& row : rows) {
    if (const auto* band = std::get_if<TwilightIntervalRow>(&row)) kinds.push_back(band->type);
  }
  return kinds;
}

TEST(DayRowComputation, BlueHoursAreTheirOwnBandsAndSunriseIsTheStandardOne) {
  const DayRowPlace munich{48.14, 11.58, fixedZone(60)};
  const auto rows = computeDayRows(munich, {2025, 3, 14}, {});
  const std::vector<EventType> kinds = bandKinds(rows);
  for (const EventType kind : {EventType::MorningBlue, EventType::EveningBlue, EventType::MorningGolden,
                               EventType::EveningGolden, EventType::CivilRise, EventType::AstronomicalSet}) {
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1) << eventTypeName(kind);
  }
  // The edges of the blue hour are points, never bands.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EventType::BlueRise), 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EventType::BlueSet), 0);

  for (const DayRow& row : rows) {
    const auto* event = std::get_if<SunMoonEventRow>(&row);
    if (!event || event->entry.type != EventType::Sunrise) continue;
    // Computes the same day directly and compares its entry 5 with the list. A fraction times 1440
    // gives minutes after midnight, so 0.25 would be 06:00, and the tolerance of 0.05 minutes is
    // three seconds.
    const std::vector<double> sun =
        astro::sky::sunEventDayFractions(2025, 3, 14, 1, 48.14, 11.58, {-8, -4, -4, 6}, true);
    const double minutes = event->entry.time.hour * 60 + event->entry.time.minute + event->entry.time.second / 60.0;
    EXPECT_NEAR(minutes, sun[5] * 1440, 0.05) << "the list's sunrise is entry 5 of the day's crossings";
  }
}

TEST(DayRowComputation, PolarDaysAndNightsLeaveOutWhatDoesNotHappen) {
  struct Case {
    const char* what;
    DayRowPlace place;
    DayRowDate date;
    bool sunrise;
    // Read only when false: then neither a darkness boundary nor a Milky Way row may appear.
    bool nightEdges;
  };
  const Case cases[] = {
      {"midsummer at 70 N", {70.0, 20.0, fixedZone(120)}, {2024, 6, 21}, false, false},
      {"polar night at 78 N", {78.2, 15.6, fixedZone(60)}, {2024, 12, 21}, false, true},
  };
  for (const Case& c : cases) {
    const auto rows = computeDayRows(c.place, c.date, {});
    int sunrises = 0, noons = 0, midnights = 0, edges = 0, milkyWay = 0;
    for (const DayRow& row : rows) {
      if (const auto* event = std::get_if<SunMoonEventRow>(&row)) {
        sunrises += event->entry.type == EventType::Sunrise || event->entry.type == EventType::Sunset;
        noons += event->entry.type == EventType::Noon;
        midnights += event->entry.type == EventType::Midnight;
        edges += event->darknessBoundary;
      }
      milkyWay += std::holds_alternative<MilkyWayEventRow>(row);
    }
    EXPECT_EQ(sunrises > 0, c.sunrise) << c.what;
    EXPECT_EQ(noons, 1) << c.what;
    EXPECT_EQ(midnights, 1) << c.what;
    const std::vector<EventType> kinds = bandKinds(rows);
    // Missing for opposite reasons. At 70° N the midsummer Sun sinks no lower than about 70 + 23.4
    // - 90 = 3.4°, while at 78.2° N in December it climbs no higher than about 90 - 78.2 - 23.4 =
    // -11.6°, below the -6° of civil twilight.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EventType::CivilRise), 0) << c.what;
    if (!c.nightEdges) {
      EXPECT_EQ(edges, 0) << c.what;
      EXPECT_EQ(milkyWay, 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
