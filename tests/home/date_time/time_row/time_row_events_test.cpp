/*
 * Checks the search for the neighbouring sky event, the choice of the events shown for a moment,
 * the highlighting of an anchored row and the labels of calendar events. The search tests compute
 * real rows for Paris through asynchronous tasks, each run to its end with a time limit. The other
 * tests build their rows by hand and need no astronomy.
 */
#include "home/date_time/time_row/time_row_events.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;
using planning::EventType;
using planning::SunMoonEventRow;

class SkyEventSearchTest : public ::testing::Test {
 protected:
  // The builder member is constructed before this body runs, so the zone is set after the builder
  // exists but before the first rows are requested. The zone is shared by the whole process, which
  // is why the destructor puts it back.
  SkyEventSearchTest() {
    platform::SelectedTimeZone::instance().applyDisplayZone("Europe/Paris",
                                                            platform::EphemerisTimezoneStatus::mapperConfirmed);
  }
  ~SkyEventSearchTest() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }

  // Sun, Moon and core rows only: the calendar's month jobs are not needed here.
  planning::SkyEventBuilder builder{48.8566, 2.3522, false};
};

// Reads the wall clock as if it were UTC. That gives a number for ordering times of the same zone,
// not the real instant.
std::int64_t micros(const base::WallClock& time) { return time.asUtcMicroseconds(); }

// Returns the first sunset among the rows, skipping rows of other types, or nothing when the day
// has none.
std::optional<planning::DayRow> sunsetOf(const std::vector<planning::DayRow>& rows) {
  for (const planning::DayRow& row : rows) {
    if (const auto* sun = std::get_if<SunMoonEventRow>(&row); sun && sun->entry.type == EventType::Sunset) return row;
  }
  return std::nullopt;
}

TEST_F(SkyEventSearchTest, FromAnEventTheJumpsGoStrictlyPastIt) {
  const auto rows = runTask(builder.dayRows({2024, 6, 10}), std::chrono::seconds(60));
  const auto sunset = sunsetOf(rows);
  ASSERT_TRUE(sunset.has_value());
  // The search starts exactly on an event, so a comparison that included the start would return
  // the sunset itself in both directions.
  const base::WallClock at = planning::dayRowTime(*sunset);

  const auto next = runTask(adjacentSkyEvent(builder, at, +1), std::chrono::seconds(60));
  ASSERT_TRUE(next.has_value());
  EXPECT_GT(micros(planning::dayRowTime(*next)), micros(at));
  const auto previous = runTask(adjacentSkyEvent(builder, at, -1), std::chrono::seconds(60));
  ASSERT_TRUE(previous.has_value());
  EXPECT_LT(micros(planning::dayRowTime(*previous)), micros(at));

  // Nothing of the day lies between the sunset and either neighbour.
  for (const planning::DayRow& row : rows) {
    const std::int64_t time = micros(planning::dayRowTime(row));
    // A row of this day between the sunset and the next result would mean that the search had
    // skipped an event. The line below checks the same backwards.
    EXPECT_FALSE(time > micros(at) && time < micros(planning::dayRowTime(*next)));
    EXPECT_FALSE(time < micros(at) && time > micros(planning::dayRowTime(*previous)));
  }
}

TEST_F(SkyEventSearchTest, BackwardFromMidnightReachesTheDayBefore) {
  // Midnight already belongs to 11 June, so a backward search has to load the rows of 10 June. The
  // second half mirrors this from the last microsecond of 10 June.
  const base::WallClock midnight{2024, 6, 11, 0, 0, 0, 0, 0};
  const auto previous = runTask(adjacentSkyEvent(builder, midnight, -1), std::chrono::seconds(60));
  ASSERT_TRUE(previous.has_value());
  EXPECT_EQ(planning::dayRowTime(*previous).day, 10);
  const auto next = runTask(adjacentSkyEvent(builder, {2024, 6, 10, 23, 59, 59, 999, 999}, +1),
                            std::chrono::seconds(60));
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(planning::dayRowTime(*next).day, 11);
}

TEST(EventsOfTheMoment, KeepsRowsFromTheShownTimeForFiveMinutes) {
  // Builds a row with only the type and time filled in, on the one date used by this test.
  const auto rowAt = [](int hour, int minute, int second, EventType type) {
    SunMoonEventRow row;
    row.entry.type = type;
    row.entry.time = base::WallClock{2024, 6, 10, hour, minute, second, 0, 0};
    return planning::DayRow(row);
  };
  const std::vector<planning::DayRow> rows{rowAt(21, 57, 0, EventType::Sunset), rowAt(22, 1, 59, EventType::Moonset)};
  struct Case {
    base::WallClock shown;
    std::size_t count;
  };
  // The window includes the shown time and ends just before 300 s. From 21:57:00 the moonset at
  // 22:01:59 is 299 s away and counts; from 21:56:59 it is 300 s away and does not.
  const Case cases[] = {
      {{2024, 6, 10, 21, 57, 0, 0, 0}, 2},    // exactly at the sunset; the moonset 4:59 later too
      {{2024, 6, 10, 21, 56, 59, 0, 0}, 1},   // one second before: the sunset only
      {{2024, 6, 10, 21, 52, 0, 0, 0}, 0},    // five minutes before: not yet
      {{2024, 6, 10, 21, 57, 0, 1, 0}, 1},    // just after the sunset: only the moonset
      {{2024, 6, 10, 22, 1, 59, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOfTheMoment(rows, c.shown).size(), c.count) << c.shown.hour << ":" << c.shown.minute;
  }
  // Exactly 300 s after the shown time is out.
  EXPECT_EQ(rowsOfTheMoment(rows, {2024, 6, 10, 21, 52, 0, 0, 0}).size(), 0u);
  // One millisecond later the sunset is 299.999 s away and enters the window.
  EXPECT_EQ(rowsOfTheMoment(rows, {2024, 6, 10, 21, 52, 0, 1, 0}).size(), 1u);
}

TEST(EventsOfTheMoment, TheAnchoredRowMatchesByOpeningKind) {
  planning::TwilightIntervalRow golden;
  golden.type = EventType::EveningGolden;
  golden.start.type = EventType::EveningGolden;
  golden.end.type = EventType::Sunset;
  const planning::DayRow row(golden);
  const auto keys = planning::dayRowKeys(row);
  // An interval row has two keys, the opening one first and the closing one second. Here they
  // stand for the start of the golden hour and the sunset.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(isAnchoredRow(row, keys[0]));
  EXPECT_FALSE(isAnchoredRow(row, keys[1])) << "a closing anchor never highlights";
  EXPECT_FALSE(isAnchoredRow(row, std::nullopt));
  planning::SkyEventKey other = keys[0];
  // Only the kind is changed, so the mismatch must come from it. The copy is then reset before the
  // time is changed alone.
  other.kind += 1;
  EXPECT_FALSE(isAnchoredRow(row, other));
  other = keys[0];
  other.time.hour += 3;
  EXPECT_TRUE(isAnchoredRow(row, other)) << "times are not compared";
}

TEST(DayRowLabels, CalendarEventsAreNamedByTheirTitles) {
  QWidget panel;
  // The English messages are attached to the panel, which is then passed to the label function as
  // the source of its texts.
  common::LocalizationScope::provide(&panel, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  struct Case {
    planning::SkyEventKind kind;
    int variant;
    std::optional<std::string> body;
    double latitude;
    const char* label;
  };
  const Case cases[] = {
      {planning::SkyEventKind::lastQuarter, 0, std::nullopt, 48.9, "Last Quarter"},
      {planning::SkyEventKind::opposition, 0, "Mars", 48.9, "Mars at Opposition"},
      // South of the equator the March equinox opens the autumn.
      {planning::SkyEventKind::equinoxSolstice, 0, std::nullopt, 48.9, "Spring Equinox"},
      {planning::SkyEventKind::equinoxSolstice, 0, std::nullopt, -33.9, "Autumn Equinox"},
  };
  for (const Case& c : cases) {
    planning::CalendarEventRow calendar;
    calendar.record.kind = c.kind;
    calendar.record.variant = c.variant;
    calendar.record.body = c.body;
    // All cases share this March date, so the two equinox cases differ only in the sign of the
    // latitude.
    calendar.record.timeMicroseconds = base::DateTime::utc(2025, 3, 20, 9).microsecondsSinceEpoch();
    calendar.latitude = c.latitude;
    EXPECT_EQ(dayRowLabel(planning::DayRow(calendar), &panel).toStdString(), c.label) << c.label;
  }
}

}  // namespace
}  // namespace orvane::home
