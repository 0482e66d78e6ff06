/*
 * Checks how one instant is written in the zone of a place, with the device fixed to Berlin and
 * the date and clock formats pinned. A formatter built on a zone writes that zone's local time and
 * can add its label, while the default formatter follows the device and has no label. The offset
 * text and the calendar day comparison are tested alone, as they need none of these settings.
 */
#include "user_data/plans/zoned_time_formatter.h"

#include <gtest/gtest.h>

#include "common/settings/display_settings.h"
#include "platform/core/qt_zone_rules.h"
#include "support/scoped_time_zone.h"

namespace orvane::user_data {
namespace {

std::shared_ptr<const base::IanaZone> zoneNamed(const char* name) {
  return platform::systemZoneRules()->findZone(name);
}

// 2026-07-01 12:30:05 UTC.
constexpr std::int64_t kJuly = 1'782'909'005'000;

// The display settings are one shared instance, so TearDown puts back the automatic formats that
// SetUp and single tests replace.
class ZonedTimeFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings().setDateFormat(common::AppDateFormat::yyyyMmDdDash);
    settings().setClockFormat(common::ClockFormat::hour24);
  }
  void TearDown() override {
    settings().setDateFormat(common::AppDateFormat::automatic);
    settings().setClockFormat(common::ClockFormat::system);
  }
  static common::DisplaySettings& settings() { return common::DisplaySettings::instance(); }
  // With the device zone pinned, the expected texts do not depend on the machine that runs the
  // tests.
  testing::ScopedTimeZone deviceZone_{"Europe/Berlin"};
  common::FormatContext format_{"en_US"};
};

TEST(FormatUtcOffset, HoursAndMinutes) {
  struct Case {
    int minutes;
    // Minutes appear only when they are not zero, and the sign is written once for the whole
    // offset: -570 is 9 hours 30 minutes west, so "UTC-9:30", while -180 is just "UTC-3".
    const char* text;
  } cases[] = {{0, "UTC"}, {330, "UTC+5:30"}, {-180, "UTC-3"}, {45, "UTC+0:45"}, {-570, "UTC-9:30"}};
  for (const auto& c : cases) EXPECT_EQ(formatUtcOffset(base::Duration::minutes(c.minutes)), c.text);
  // Seconds below the minute are dropped.
  EXPECT_EQ(formatUtcOffset(base::Duration::seconds(-59)), "UTC");
}

TEST_F(ZonedTimeFormatterTest, LabelsAreAbbreviationsOrOffsets) {
  // Istanbul has no letter abbreviation in the zone data, so the label falls back to the offset.
  EXPECT_EQ(ZonedTimeFormatter(zoneNamed("Europe/Istanbul")).zoneLabel(kJuly), "UTC+3");
  EXPECT_EQ(ZonedTimeFormatter(zoneNamed("Europe/Paris")).zoneLabel(kJuly), "CEST");
  EXPECT_FALSE(defaultZonedTimeFormatter().zoneLabel(kJuly));
}

TEST_F(ZonedTimeFormatterTest, WritesTheTimeOfThePlace) {
  const ZonedTimeFormatter tokyo(zoneNamed("Asia/Tokyo"));
  EXPECT_EQ(tokyo.formatPlanDateTime(kJuly, format_), "2026-07-01 21:30");
  EXPECT_EQ(tokyo.formatPlanDateTime(kJuly, format_, true), "2026-07-01 21:30:05");
  EXPECT_EQ(tokyo.formatPlanDateTimeWithZone(kJuly, format_), "2026-07-01 21:30 JST");
  // 12:30 UTC is 14:30 on the Berlin device in summer, against 21:30 in Tokyo.
  EXPECT_EQ(defaultZonedTimeFormatter().formatPlanDateTime(kJuly, format_), "2026-07-01 14:30");
}

TEST_F(ZonedTimeFormatterTest, ForeignZoneOnlyGetsTheLabel) {
  const ZonedTimeFormatter home(zoneNamed("Europe/Berlin"));
  const ZonedTimeFormatter paris(zoneNamed("Europe/Paris"));  // same offset as the device
  const ZonedTimeFormatter tokyo(zoneNamed("Asia/Tokyo"));
  // What counts as foreign is the offset at that instant, not the zone's name: Paris shares UTC+2
  // with Berlin in July and gets no label, while Tokyo at UTC+9 does.
  EXPECT_EQ(home.formatPlanDateTimeZoneIfForeign(kJuly, format_), "2026-07-01 14:30");
  EXPECT_EQ(paris.formatPlanDateTimeZoneIfForeign(kJuly, format_), "2026-07-01 14:30");
  EXPECT_EQ(tokyo.formatPlanDateTimeZoneIfForeign(kJuly, format_), "2026-07-01 21:30 JST");
  EXPECT_FALSE(defaultZonedTimeFormatter().zoneOffsetDiffers(kJuly));
}

TEST_F(ZonedTimeFormatterTest, SecondsByClockFormat) {
  // 09:05:07 in Berlin (UTC+2 in July).
  const std::int64_t morning = 1'782'889'507'000;
  const ZonedTimeFormatter berlin(zoneNamed("Europe/Berlin"));
  settings().setClockFormat(common::ClockFormat::military);
  // The military clock drops the colons and keeps the leading zero; the 12-hour clock below drops
  // that zero and puts a narrow no-break space before AM.
  EXPECT_EQ(berlin.formatPlanDateTime(morning, format_, true), "2026-07-01 090507");
  settings().setClockFormat(common::ClockFormat::hour12);
  EXPECT_EQ(berlin.formatPlanDateTime(morning, format_, true), "2026-07-01 9:05:07\u202fAM");
}

TEST(IsSameCalendarDay, ComparesTheDates) {
  EXPECT_TRUE(isSameCalendarDay(base::DateTime::utc(2026, 3, 1, 0), base::DateTime::utc(2026, 3, 1, 23, 59)));
  // The two times are only one hour apart but lie on either side of midnight, so the dates decide
  // and not the distance.
  EXPECT_FALSE(isSameCalendarDay(base::DateTime::utc(2026, 2, 28, 23), base::DateTime::utc(2026, 3, 1, 0)));
}

}  // namespace
}  // namespace orvane::user_data
