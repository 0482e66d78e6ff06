#include "camera/capture/core/time_of_day_choice.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::camera {
namespace {

using base::DateTime;

TEST(TimeOfDayChoice, FieldsShowTwoDigitsAndTheTwelveHourForm) {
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
      {"hour above 12 clamps on the 12-hour clock", "19", "00", "00", true, false, DateTime::local(2026, 6, 1, 12, 0, 0)},
      {"negative values clamp to 0", "-3", "-1", "-1", false, true, DateTime::local(2026, 6, 2, 0, 0, 0)},
      {"blanks around a number are read", " 11 ", "0", "0", false, true, DateTime::local(2026, 6, 1, 11, 0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(timeOfDayAnswer(c.h, c.m, c.s, c.pm, c.use24, now), c.answer) << c.name;
  }
}

TEST(TimeOfDayChoice, TomorrowKeepsTheClockTimeAcrossADaylightSavingChange) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  // 28 March 2026 evening; clocks go forward in the night to the 29th.
  const DateTime now = DateTime::local(2026, 3, 28, 22, 0, 0);
  const DateTime answer = timeOfDayAnswer("21", "00", "00", false, true, now);
  EXPECT_EQ(answer.hour(), 21);
  EXPECT_EQ(answer.day(), 29);
}

}  // namespace
}  // namespace orvane::camera
