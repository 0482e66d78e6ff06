/*
 * Checks the text keys for calendar events and pages, the stored names of kinds and views, and how
 * an agenda filter is restored from stored names. The page key wraps an events key, so the two are
 * tied: its leading kind is what tells one calendar's pages from another's.
 */
#include <gtest/gtest.h>

#include "planning/sky_events/calendar/core/agenda_filter_names.h"
#include "planning/sky_events/calendar/core/calendar_kind.h"
#include "planning/sky_events/calendar/core/calendar_load_keys.h"

namespace orvane::planning {
namespace {

TEST(CalendarLoadKeysTest, EventsKeyJoinsSixParts) {
  // Coordinates are rounded to two decimals, so 47.123 becomes 47.12 and -122.456 becomes -122.46;
  // an absent offset is written as "null" to keep six fields.
  EXPECT_EQ(eventsKey({.ephemerisRevision = 3,
                       .rangeStartUtcMicroseconds = 1'700'000'000'000'000,
                       .latitude = 47.123,
                       .longitude = -122.456,
                       .zone = "America/Los_Angeles",
                       .fixedOffsetMinutes = std::nullopt}),
            "3|1700000000000000|47.12|-122.46|America/Los_Angeles|null");
  // A latitude of -0.001 rounds to zero and must lose its sign: "-0.00" and "0.00" would be two
  // keys for one rounded place.
  EXPECT_EQ(eventsKey({.latitude = -0.001, .longitude = 0, .zone = "", .fixedOffsetMinutes = 330}), "0|0|0.00|0.00||330");
}

TEST(CalendarLoadKeysTest, PageKeyLeadsWithKindAndToday) {
  const std::string key = pageKey(CalendarKind::aurora, {2026, 3, 7}, "1|2|3");
  EXPECT_EQ(key, "aurora|2026-03-07|1|2|3");
  EXPECT_TRUE(isPageKeyOfKind(key, CalendarKind::aurora));
  EXPECT_FALSE(isPageKeyOfKind(key, CalendarKind::moon));
}

TEST(CalendarKindTest, NamesRoundTripAndViewsStoreTwoForms) {
  for (const CalendarKind kind : kCalendarKinds) EXPECT_EQ(calendarKindNamed(calendarKindName(kind)), kind);
  EXPECT_EQ(calendarKindNamed("Aurora"), std::nullopt);
  EXPECT_EQ(storedCalendarViewName(CalendarView::week), "month");
  EXPECT_EQ(storedCalendarViewName(CalendarView::day), "day");
}

struct FilterCase {
  const char* what;
  std::vector<std::string> storedOn;
  // Without a value this is the older stored form, which did not record the kinds it knew.
  std::optional<std::vector<std::string>> known;
  std::vector<std::string> expected;
};

TEST(AgendaFilterNamesTest, KindsUnknownToTheStoredFilterStartOn) {
  const std::vector<std::string> all = {"sun", "moon", "sameTrack", "plan"};
  const FilterCase cases[] = {
      {"older form keeps plan on", {"sun"}, std::nullopt, {"sun", "plan"}},
      {"known plan stays off", {"sun"}, std::vector<std::string>{"sun", "moon", "sameTrack", "plan"}, {"sun"}},
      {"a kind newer than the filter is on", {}, std::vector<std::string>{"sun", "moon", "plan"}, {"sameTrack"}},
      {"unknown stored names are ignored", {"comet", "moon"}, std::nullopt, {"moon", "plan"}},
  };
  for (const FilterCase& c : cases) EXPECT_EQ(restoredAgendaFilterNames(all, c.storedOn, c.known), c.expected) << c.what;
}

}  // namespace
}  // namespace orvane::planning
