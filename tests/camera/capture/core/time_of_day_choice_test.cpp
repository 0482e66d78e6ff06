/*
 * Checks the arithmetic behind a clock time typed into three text fields. One function splits a
 * time into field texts, one steps a single field by its arrows, and one reads the texts back into
 * the next moment the clock shows that time. All of them are tested without widgets. The local
 * zone is fixed to Berlin wherever local times are built, so the results do not depend on the
 * machine.
 */
#include "camera/capture/core/time_of_day_choice.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::camera {
namespace {

using base::DateTime;

TEST(TimeOfDayChoice, FieldsShowTwoDigitsAndTheTwelveHourForm) {
  // Hours 0 and 12 both read 12 on the 12-hour clock, so the last member, the PM flag, is what
  // tells them apart. On the 24-hour clock the flag stays false even at 23.
  const struct {
    int hour;
    bool use24;
    TimeOfDayFields fields;
  } cases[] = {
      {0, true, {"00", "07", "09", false}},  {0, false, {"12", "07", "09", false}},
      {11, false, {"11", "07", "09", false}}, {12, false, {"12", "07", "09", true}},
      {13, false, {"01", "07", "09", true}}, {23, true, {"23", "07", "09", false}},
      {23, false, {"11", "07", "09", true}},
  };
  testing::ScopedTimeZone zone("Europe/Berlin");
  for (const auto& c : cases) {
    EXPECT_EQ(timeOfDayFields(DateTime::local(2026, 6, 1, c.hour, 7, 9), c.use24), c.fields) << c.hour << c.use24;
  }
  EXPECT_EQ(timeOfDayHourMaximum(true), 23);
  EXPECT_EQ(timeOfDayHourMaximum(false), 12);
}

TEST(TimeOfDayChoice, DoneReadsClampsAndPicksTheNextOccurrence) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 1, 10, 30, 0);
  // The answer has to lie strictly after now, 10:30:00, or it moves to the next day. A text counts
  // as a number only as a whole, so "4a" gives 0 and not 4. Clamping comes before the half of the
  // day is applied: 19 PM becomes 12 PM, which is noon.
  const struct {
    const char* name;
    const char *h, *m, *s;
    bool pm, use24;
    DateTime answer;
  } cases[] = {
      {"later today", "14", "05", "06", false, true, DateTime::local(2026, 6, 1, 14, 5, 6)},
      {"earlier is tomorrow", "09", "00", "00", false, true, DateTime::local(2026, 6, 2, 9, 0, 0)},
      {"now itself is tomorrow", "10", "30", "00", false, true, DateTime::local(2026, 6, 2, 10, 30, 0)},
      {"one second later is today", "10", "30", "01", false, true, DateTime::local(2026, 6, 1, 10, 30, 1)},
      {"12 PM is noon", "12", "00", "00", true, false, DateTime::local(2026, 6, 1, 12, 0, 0)},
      {"12 AM is midnight", "12", "00", "00", false, false, DateTime::local(2026, 6, 2, 0, 0, 0)},
      {"1 PM", "1", "15", "00", true, false, DateTime::local(2026, 6, 1, 13, 15, 0)},
      {"unreadable fields are 0", "x", "", "4a", false, true, DateTime::local(2026, 6, 2, 0, 0, 0)},
      {"hour above 23 clamps", "31", "99", "75", false, true, DateTime::local(2026, 6, 1, 23, 59, 59)},
      {"hour above 12 clamps on the 12-hour clock", "19", "00", "00", true, false,
       DateTime::local(2026, 6, 1, 12, 0, 0)},
      {"negative values clamp to 0", "-3", "-1", "-1", false, true, DateTime::local(2026, 6, 2, 0, 0, 0)},
      {"blanks around a number are read", " 11 ", "0", "0", false, true, DateTime::local(2026, 6, 1, 11, 0, 0)},
      {"one second before now is tomorrow", "10", "29", "59", false, true, DateTime::local(2026, 6, 2, 10, 29, 59)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(timeOfDayAnswer(c.h, c.m, c.s, c.pm, c.use24, now), c.answer) << c.name;
  }
}

TEST(TimeOfDayChoice, NextOccurrenceAcrossMidnightAndTheMonthsEnd) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 30, 23, 59, 30);
  EXPECT_EQ(timeOfDayAnswer("23", "59", "45", false, true, now), DateTime::local(2026, 6, 30, 23, 59, 45));
  EXPECT_EQ(timeOfDayAnswer("00", "00", "10", false, true, now), DateTime::local(2026, 7, 1, 0, 0, 10));
  // 12 with the PM flag off is hour 0, so this gives the same moment as the 24-hour row above it.
  EXPECT_EQ(timeOfDayAnswer("12", "00", "10", false, false, now), DateTime::local(2026, 7, 1, 0, 0, 10));
}

// Each arrow step, with both sides of every wrap and the fallback for text
// that is no number.
TEST(TimeOfDayChoice, ArrowStepsWrapWithinTheFieldsRange) {
  // A text that is no number counts as the lowest value of the range, and the step is then applied
  // to it. With a largest value of 12 the range starts at 1, so empty text goes up to 02 and down
  // to 12. With 59 it starts at 0, so empty text goes down to 59.
  const struct {
    const char* text;
    int largest;
    int step;
    const char* stepped;
  } cases[] = {
      // 12-hour clock: 1..12.
      {"12", 12, +1, "01"},
      {"11", 12, +1, "12"},
      {"01", 12, -1, "12"},
      {"02", 12, -1, "01"},
      {"07", 12, +1, "08"},
      {"", 12, +1, "02"},
      {"", 12, -1, "12"},
      {"ab", 12, +1, "02"},
      // 24-hour clock: 0..23.
      {"23", 23, +1, "00"},
      {"22", 23, +1, "23"},
      {"00", 23, -1, "23"},
      {"01", 23, -1, "00"},
      {"", 23, +1, "01"},
      // Minutes and seconds: 0..59.
      {"59", 59, +1, "00"},
      {"58", 59, +1, "59"},
      {"00", 59, -1, "59"},
      {"01", 59, -1, "00"},
      {"", 59, -1, "59"},
      {"5", 59, +1, "06"},
      {"x", 59, +1, "01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steppedTimeField(c.text, c.largest, c.step), c.stepped)
        << "'" << c.text << "' largest " << c.largest << " step " << c.step;
  }
}

TEST(TimeOfDayChoice, TomorrowKeepsTheClockTimeAcrossADaylightSavingChange) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  // 28 March 2026 evening; clocks go forward in the night to the 29th.
  const DateTime now = DateTime::local(2026, 3, 28, 22, 0, 0);
  // 21:00 is already past at 22:00, so the answer is on the 29th. That day is an hour short:
  // adding a plain 24 hours to 21:00 would land on 22:00, so the day has to be moved on the
  // calendar.
  const DateTime answer = timeOfDayAnswer("21", "00", "00", false, true, now);
  EXPECT_EQ(answer.hour(), 21);
  EXPECT_EQ(answer.day(), 29);
}

}  // namespace
}  // namespace orvane::camera
