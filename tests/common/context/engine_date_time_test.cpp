#include "common/context/engine_date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "common/context/planning_test_support.h"
#include "support/scoped_time_zone.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;
using base::ZonedDateTime;

// A wall clock of the display zone, held as a device-local date-time in Los
// Angeles, and the instant it means.
struct Case {
  const char* what;
  const char* displayZone;              // null: a fixed offset or the device's zone
  std::optional<Duration> fixedOffset;  // with no zone: null selects the device's zone
  DateTime wallClock;
  ZonedDateTime instant;
};

std::vector<Case> cases() {
  // Built inside the test, once TZ names Los Angeles.
  return {
      {"Berlin before its clocks go forward", "Europe/Berlin", std::nullopt, DateTime::local(2024, 3, 31, 1, 30),
       ZonedDateTime::utc(2024, 3, 31, 0, 30)},
      {"Berlin after they went forward", "Europe/Berlin", std::nullopt, DateTime::local(2024, 3, 31, 3, 30),
       ZonedDateTime::utc(2024, 3, 31, 1, 30)},
      {"a reading Berlin skips, moved on by the change", "Europe/Berlin", std::nullopt,
       DateTime::local(2024, 3, 31, 2, 30), ZonedDateTime::utc(2024, 3, 31, 1, 30)},
      {"a reading Berlin repeats, the first time", "Europe/Berlin", std::nullopt, DateTime::local(2024, 10, 27, 2, 30),
       ZonedDateTime::utc(2024, 10, 27, 0, 30)},
      {"Berlin's evening before the change, when Los Angeles is already past it", "Europe/Berlin", std::nullopt,
       DateTime::local(2024, 3, 30, 23, 30), ZonedDateTime::utc(2024, 3, 30, 22, 30)},
      {"a fixed offset", nullptr, Duration::minutes(345), DateTime::local(2024, 3, 31, 12),
       ZonedDateTime::utc(2024, 3, 31, 6, 15)},
      {"the device's zone before its change", nullptr, std::nullopt, DateTime::local(2024, 3, 10, 1, 30),
       ZonedDateTime::utc(2024, 3, 10, 9, 30)},
      {"the device's zone after it", nullptr, std::nullopt, DateTime::local(2024, 3, 10, 3, 30),
       ZonedDateTime::utc(2024, 3, 10, 10, 30)},
  };
}

TEST(EngineDateTime, DisplayWallClocksMeanTheInstantTheDisplayZoneShowsThem) {
  orvane::testing::ScopedTimeZone device("America/Los_Angeles");
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    std::optional<testing::ScopedDisplayZone> display;
    if (c.displayZone) display.emplace(c.displayZone);
    if (c.fixedOffset) display.emplace(*c.fixedOffset);

    EXPECT_EQ(astroTimeOfDisplayWallClock(c.wallClock).ut(), astro::toAstroTime(c.instant).ut());
    const ZonedDateTime engine = displayWallClockToEngine(c.wallClock);
    EXPECT_EQ(engine.millisecondsSinceEpoch(), c.instant.millisecondsSinceEpoch());
    const ZonedDateTime shown = platform::toSelectedTimeZone(c.instant.toLocal());
    EXPECT_EQ(engine.wallClock(), shown.wallClock()) << "carries the display zone's fields";
    EXPECT_EQ(engine.offsetSeconds(), shown.offsetSeconds());
  }
}

TEST(EngineDateTime, AFieldsOnlyReadingCanBeOneTheDeviceSkips) {
  // Los Angeles skips 02:30 on 2024-03-10; Berlin shows it at 01:30 UTC.
  orvane::testing::ScopedTimeZone device("America/Los_Angeles");
  testing::ScopedDisplayZone display("Europe/Berlin");
  EXPECT_EQ(astroTimeOfDisplayWallClock(DateTime::utc(2024, 3, 10, 2, 30)).ut(),
            astro::toAstroTime(ZonedDateTime::utc(2024, 3, 10, 1, 30)).ut());
}

TEST(EngineDateTime, AnInstantInARepeatedHourStaysWhereTheDeviceShowsTheDisplayClock) {
  // Device and display in Berlin: 01:30 UTC on 2024-10-27 is the second
  // 02:30. The engine keeps that instant; the fields alone name the first.
  orvane::testing::ScopedTimeZone device("Europe/Berlin");
  testing::ScopedDisplayZone display("Europe/Berlin");
  const DateTime second = DateTime::fromMillisecondsSinceEpoch(
      ZonedDateTime::utc(2024, 10, 27, 1, 30).millisecondsSinceEpoch(), false);
  ASSERT_EQ(second.hour(), 2);
  EXPECT_EQ(displayWallClockToEngine(second).millisecondsSinceEpoch(), second.millisecondsSinceEpoch());
  EXPECT_EQ(displayWallClockToEngine(second).offsetSeconds(), 3600);
  EXPECT_EQ(astroTimeOfDisplayWallClock(second).ut(), astro::toAstroTime(ZonedDateTime::utc(2024, 10, 27, 0, 30)).ut());
}

}  // namespace
}  // namespace orvane::common
