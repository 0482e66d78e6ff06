/*
 * Checks the texts that carry a planned shot into a calendar: time stamps, lead times, file names,
 * the iCalendar event and the links that open a filled-in event form. Times go in as UTC
 * milliseconds and come out as stamps that both the event and the links use. The event is checked
 * twice, line by line as text and by parsing it with libical, so that escaping is proven in both
 * directions.
 */
#include "home/shot_calendar/core/shot_calendar_texts.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <string>
#include <vector>

namespace orvane::home {
namespace {

// 2025-06-14T03:15:00Z
constexpr std::int64_t kStart = 1749870900000;

// Splits at CRLF, the line ending iCalendar demands, and leaves the endings out. Text after the
// last CRLF is not returned but fails the check, since the search then stops before the end of the
// text.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    out.push_back(text.substr(at, end - at));
  }
  EXPECT_EQ(at, text.size()) << "text must end with CRLF";
  return out;
}

bool hasLineStarting(const std::vector<std::string>& all, const std::string& prefix) {
  for (const std::string& line : all) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

TEST(ShotCalendarTextsTest, StampsAndLeadDurations) {
  EXPECT_EQ(utcBasicStamp(kStart), "20250614T031500Z");
  EXPECT_EQ(utcExtendedStamp(kStart), "2025-06-14T03:15:00Z");
  EXPECT_EQ(utcBasicStamp(0), "19700101T000000Z");
  EXPECT_EQ(utcBasicStamp(951782400000 + 86399000), "20000229T235959Z");  // leap day's last second
  // One second before the epoch belongs to the previous day, so the division into days has to
  // round down; rounding towards zero would land on 1970-01-01.
  EXPECT_EQ(utcExtendedStamp(-1000), "1969-12-31T23:59:59Z");
  // Lead times use hours and minutes only, so a week stays 168 hours, and zero still needs a unit.
  // The sign is dropped, -120 giving PT2H, because the minus is written in the TRIGGER line.
  const std::vector<std::pair<std::int64_t, const char*>> leads{
      {60, "PT1H"}, {90, "PT1H30M"}, {0, "PT0M"}, {45, "PT45M"}, {-120, "PT2H"}, {10080, "PT168H"}};
  for (const auto& [minutes, text] : leads) EXPECT_EQ(icsLeadDuration(minutes), text) << minutes;
}

TEST(ShotCalendarTextsTest, FileNamesKeepWhatFileSystemsAccept) {
  const std::string eighty(80, 'a');
  // Each refused character becomes one underscore, and runs are not merged: six give six. Titles
  // are trimmed and cut to 60, commas, semicolons and accents survive, and a title with nothing
  // left becomes "Shot".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Sunset; Lake, North\nside", "Sunset; Lake, North_side"},
      {eighty, std::string(60, 'a')},
      {"//::**", "______"},
      {"   ", "Shot"},
      {"", "Shot"},
      {"  Dawn <Lake>|\"x\"?  ", "Dawn _Lake___x__"},
      {std::string(59, 'b') + " cde", std::string(59, 'b')},  // cut at 60, then trimmed
      {"Été à l’aube", "Été à l’aube"},
  };
  for (const auto& [title, stem] : cases) EXPECT_EQ(cleanShotFileName(title), stem) << title;
}

TEST(ShotCalendarTextsTest, EventTextEscapesAndHasItsFixedLines) {
  // The third value is the moment of creation, an hour before the start, which is why DTSTAMP
  // reads 02:15 while DTSTART reads 03:15.
  const ShotIcsEvent event{"Sunset; Lake, North\nside\\x", kStart, kStart - 3600000, 60, ShotCalendarPlace{47.5, 8.25},
                           "orvane.example"};
  const std::string text = buildShotIcs(event);
  const std::vector<std::string> all = lines(text);
  // Guards the fixed positions read below; a shorter text would put them out of range.
  ASSERT_GE(all.size(), 19u);
  EXPECT_EQ(all.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(all[2], "PRODID:-//Orvane Zuzur//Shot Reminder//EN");
  EXPECT_EQ(all.back(), "END:VCALENDAR");
  EXPECT_EQ(all[6].rfind("UID:1749870900000-", 0), 0u);
  EXPECT_NE(all[6].find("@orvane.example"), std::string::npos);
  EXPECT_EQ(all[7], "DTSTAMP:20250614T021500Z");
  EXPECT_EQ(all[8], "DTSTART:20250614T031500Z");
  EXPECT_EQ(all[9], "DTEND:20250614T034500Z");
  // The title's line break turns into a backslash and an n, and its own backslash is doubled, so
  // the summary stays on one line. The semicolon in GEO stays bare, since there it separates the
  // two numbers.
  EXPECT_EQ(all[10], "SUMMARY:Sunset\\; Lake\\, North\\nside\\\\x");
  EXPECT_EQ(all[11], "LOCATION:47.500000\\, 8.250000");
  EXPECT_EQ(all[12], "GEO:47.500000;8.250000");
  EXPECT_TRUE(hasLineStarting(all, "TRIGGER:-PT1H"));
  // Calendars recognise an event by its UID, so the same shot has to produce the same one each
  // time.
  EXPECT_EQ(buildShotIcs(event), text) << "the UID must be stable";

  const std::string bare = buildShotIcs({"Moonrise", kStart, kStart, 90, std::nullopt, "orvane.example"});
  EXPECT_FALSE(hasLineStarting(lines(bare), "LOCATION:"));
  EXPECT_FALSE(hasLineStarting(lines(bare), "GEO:"));
  EXPECT_TRUE(hasLineStarting(lines(bare), "TRIGGER:-PT1H30M"));
}

TEST(ShotCalendarTextsTest, CalendarsReadTheEventBack) {
  const ShotIcsEvent event{"Milky Way, Lake; \"Dawn\"", kStart, kStart, 45, ShotCalendarPlace{-33.8688, 151.2093},
                           "orvane.example"};
  // The parsed tree belongs to the test and is freed at the end; the components and properties
  // taken from it are only borrowed.
  icalcomponent* calendar = icalparser_parse_string(buildShotIcs(event).c_str());
  ASSERT_NE(calendar, nullptr);
  icalcomponent* vevent = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  ASSERT_NE(vevent, nullptr);
  EXPECT_STREQ(icalcomponent_get_summary(vevent), "Milky Way, Lake; \"Dawn\"");
  EXPECT_STREQ(icalcomponent_get_location(vevent), "-33.868800, 151.209300");
  const icaltimetype start = icalcomponent_get_dtstart(vevent);
  EXPECT_TRUE(icaltime_is_utc(start));
  EXPECT_EQ(icaltime_as_timet(start), kStart / 1000);
  EXPECT_EQ(icaltime_as_timet(icalcomponent_get_dtend(vevent)) - icaltime_as_timet(start), 1800);
  icalproperty* geo = icalcomponent_get_first_property(vevent, ICAL_GEO_PROPERTY);
  ASSERT_NE(geo, nullptr);
  // atof stops at the semicolon between the coordinates, so this compares the latitude alone.
  EXPECT_NEAR(atof(icalvalue_as_ical_string(icalproperty_get_value(geo))), -33.8688, 1e-6);
  icalcomponent* alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
  ASSERT_NE(alarm, nullptr);
  const icaltriggertype trigger =
      icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
  // The duration is in seconds and negative, as the alarm comes before the start: 45 minutes are
  // -2700.
  EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -45 * 60);
  EXPECT_EQ(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
            ICAL_ACTION_DISPLAY);
  icalcomponent_free(calendar);
}

TEST(ShotCalendarTextsTest, CalendarLinks) {
  const std::int64_t end = kStart + kShotEventMilliseconds;
  struct Case {
    std::string link;
    std::string expected;
  };
  // Without a place the location parameter is left out entirely. Values are percent-encoded as
  // UTF-8 bytes, with a space as %20 and not as a plus. Google's link joins two basic stamps with
  // an encoded slash, while both Outlook links pass extended stamps separately. Note the argument
  // order: the end comes before the start.
  const std::vector<Case> cases{
      {googleCalendarTemplateLink("calendar.example", end, std::string("47.500000, 8.250000"), kStart, "Dawn & Lake"),
       "https://calendar.example/calendar/render?action=TEMPLATE&text=Dawn%20%26%20Lake"
       "&dates=20250614T031500Z%2F20250614T034500Z&location=47.500000%2C%208.250000"},
      {googleCalendarTemplateLink("calendar.example", end, std::nullopt, kStart, "Dawn"),
       "https://calendar.example/calendar/render?action=TEMPLATE&text=Dawn&dates=20250614T031500Z%2F20250614T034500Z"},
      {outlookAppEventLink(end, std::nullopt, kStart, "Moon/rise"),
       "ms-outlook://events/new?title=Moon%2Frise&start=2025-06-14T03%3A15%3A00Z&end=2025-06-14T03%3A45%3A00Z"},
      {outlookWebEventLink("outlook.example", end, std::string("1.000000, 2.000000"), kStart, "Été"),
       "https://outlook.example/calendar/0/action/compose?rru=addevent&subject=%C3%89t%C3%A9"
       "&startdt=2025-06-14T03%3A15%3A00Z&enddt=2025-06-14T03%3A45%3A00Z&location=1.000000%2C%202.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.link, c.expected);
}

}  // namespace
}  // namespace orvane::home
