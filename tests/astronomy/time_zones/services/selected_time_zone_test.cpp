#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/date_time.h"
#include "platform/core/qt_zone_rules.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/log_capture.h"
#include "support/scoped_time_zone.h"

namespace orvane::platform {
namespace {

using Status = EphemerisTimezoneStatus;

class SelectedTimeZoneTest : public ::testing::Test {
 protected:
  SelectedTimeZone selection{systemZoneRules()};
};

TEST_F(SelectedTimeZoneTest, RevisionGrowsOnRealChangesOnly) {
  int notified = 0;
  ListenerHandle listener = selection.addChangeListener([&] { ++notified; });
  EXPECT_EQ(selection.displayZoneStatus(), Status::device);
  EXPECT_EQ(selection.displayZoneRevision(), 0);

  struct Step {
    const char* what;
    std::function<bool()> apply;
    bool changed;
  };
  const Step steps[] = {
      {"reset while on the device zone", [&] { return selection.resetDisplayZoneToDevice(); }, false},
      {"a zone", [&] { return selection.applyDisplayZone("Europe/Berlin", Status::mapperConfirmed); }, true},
      {"the same zone", [&] { return selection.applyDisplayZone("Europe/Berlin", Status::mapperConfirmed); }, false},
      {"same zone, new status",
       [&] { return selection.applyDisplayZone("Europe/Berlin", Status::networkConfirmed); }, true},
      {"another zone", [&] { return selection.applyDisplayZone("Asia/Kathmandu", Status::networkConfirmed); }, true},
      {"a fixed offset", [&] { return selection.applyFixedOffsetZone(base::Duration::hours(3)); }, true},
      {"the same offset", [&] { return selection.applyFixedOffsetZone(base::Duration::hours(3)); }, false},
      {"another offset", [&] { return selection.applyFixedOffsetZone(base::Duration::hours(-3)); }, true},
      {"back to the device", [&] { return selection.resetDisplayZoneToDevice(); }, true},
  };
  std::int64_t revision = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(step.apply(), step.changed) << step.what;
    if (step.changed) ++revision;
    EXPECT_EQ(selection.displayZoneRevision(), revision) << step.what;
    EXPECT_EQ(notified, revision) << step.what;
  }
}

TEST_F(SelectedTimeZoneTest, FieldsFollowTheInvariants) {
  selection.applyDisplayZone("Asia/Kolkata", Status::mapperUnconfirmed);
  EXPECT_EQ(selection.displayZoneName(), "Asia/Kolkata");
  ASSERT_TRUE(selection.displayZone());
  EXPECT_EQ(selection.displayZone()->name(), "Asia/Kolkata");
  EXPECT_EQ(selection.displayZoneFixedOffset(), std::nullopt);
  EXPECT_EQ(selection.displayZoneStatus(), Status::mapperUnconfirmed);

  selection.applyFixedOffsetZone(base::Duration::hours(13));
  EXPECT_EQ(selection.displayZoneName(), std::nullopt);
  EXPECT_FALSE(selection.displayZone());
  EXPECT_EQ(selection.displayZoneFixedOffset(), base::Duration::hours(13));
  EXPECT_EQ(selection.displayZoneStatus(), Status::longitudeFallback);

  EXPECT_THROW(selection.applyDisplayZone("Europe/Berlin", Status::device), std::invalid_argument);
  EXPECT_THROW(selection.applyDisplayZone("Europe/Berlin", Status::longitudeFallback), std::invalid_argument);
  EXPECT_EQ(selection.displayZoneStatus(), Status::longitudeFallback) << "a refused call changes nothing";
}

// A name that cannot be applied leaves the display on the device's zone.
TEST_F(SelectedTimeZoneTest, UnusableNamesFallBackToTheDeviceZone) {
  for (const char* name : {"", "unknown", "Mars/Olympus_Mons"}) {
    selection.applyDisplayZone("Europe/Berlin", Status::mapperConfirmed);
    const std::int64_t revision = selection.displayZoneRevision();
    testing::LogCapture log;
    EXPECT_TRUE(selection.applyDisplayZone(name, Status::networkConfirmed)) << name;
    EXPECT_EQ(selection.displayZoneStatus(), Status::device) << name;
    EXPECT_FALSE(selection.displayZone()) << name;
    EXPECT_EQ(selection.displayZoneRevision(), revision + 1) << name;
    EXPECT_EQ(log.contains("Mars/Olympus_Mons"), std::string(name) == "Mars/Olympus_Mons");
  }
  EXPECT_FALSE(selection.applyDisplayZone("Mars/Olympus_Mons", Status::networkConfirmed)) << "already on the device";
}

// Instants read in selected zones around their clock changes, and the same
// readings back to the instants.
TEST_F(SelectedTimeZoneTest, ConversionsAroundClockChangesAndTheDateLine) {
  testing::ScopedTimeZone device("Asia/Tokyo");
  struct Case {
    const char* zone;
    const char* instant;
    const char* reading;
  };
  const Case cases[] = {
      {"Europe/Berlin", "2024-03-31T00:59:59.999999Z", "2024-03-31T01:59:59.999999+01:00"},
      {"Europe/Berlin", "2024-03-31T01:00:00Z", "2024-03-31T03:00:00.000+02:00"},
      {"Europe/Berlin", "2024-10-27T00:30:00Z", "2024-10-27T02:30:00.000+02:00"},
      {"Europe/Berlin", "2024-10-27T01:30:00Z", "2024-10-27T02:30:00.000+01:00"},
      {"America/New_York", "2024-03-10T06:59:59Z", "2024-03-10T01:59:59.000-05:00"},
      {"America/New_York", "2024-03-10T07:00:00Z", "2024-03-10T03:00:00.000-04:00"},
      {"America/New_York", "2024-11-03T06:30:00Z", "2024-11-03T01:30:00.000-05:00"},
      {"Asia/Kolkata", "2024-01-01T00:00:00Z", "2024-01-01T05:30:00.000+05:30"},
      {"Asia/Kathmandu", "2024-01-01T00:00:00.000123Z", "2024-01-01T05:45:00.000123+05:45"},
      {"Australia/Lord_Howe", "2024-10-05T15:29:59Z", "2024-10-06T01:59:59.000+10:30"},
      {"Australia/Lord_Howe", "2024-10-05T15:30:00Z", "2024-10-06T02:30:00.000+11:00"},
      {"Pacific/Chatham", "2024-09-28T14:00:00Z", "2024-09-29T03:45:00.000+13:45"},
      {"Pacific/Apia", "2011-12-30T09:59:59Z", "2011-12-29T23:59:59.000-10:00"},
      {"Pacific/Apia", "2011-12-30T10:00:00Z", "2011-12-31T00:00:00.000+14:00"},
      {"Pacific/Kiritimati", "2024-06-30T12:00:00Z", "2024-07-01T02:00:00.000+14:00"},
  };
  for (const Case& c : cases) {
    selection.applyDisplayZone(c.zone, Status::mapperConfirmed);
    const base::DateTime instant = base::DateTime::parse(c.instant);
    const base::ZonedDateTime reading = selection.toSelectedTimeZone(instant.toLocal());
    EXPECT_EQ(reading.toIso8601String(), c.reading) << c.zone;
    EXPECT_EQ(selection.selectedZoneOffset(instant), reading.timeZoneOffset()) << c.zone;
    // Back from the reading: a repeated reading means its earlier instant.
    const base::DateTime back = selection.toSelectedTimeZoneWallClock(reading.wallClock());
    EXPECT_FALSE(back.isUtc());
    const bool laterOfAFold = std::string(c.instant) == "2024-10-27T01:30:00Z" ||
                              std::string(c.instant) == "2024-11-03T06:30:00Z";
    EXPECT_EQ(back.microsecondsSinceEpoch(),
              instant.microsecondsSinceEpoch() - (laterOfAFold ? base::Duration::kMicrosecondsPerHour : 0))
        << c.zone << " " << c.reading;
  }
}

TEST_F(SelectedTimeZoneTest, SkippedReadingsMoveOnByTheChange) {
  testing::ScopedTimeZone device("UTC");
  struct Case {
    const char* zone;
    base::WallClock reading;
    const char* instant;
  };
  const Case cases[] = {
      {"Europe/Berlin", {2024, 3, 31, 2, 30}, "2024-03-31T01:30:00Z"},
      {"America/New_York", {2024, 3, 10, 2, 0, 0, 0, 1}, "2024-03-10T07:00:00.000001Z"},
      {"Australia/Lord_Howe", {2024, 10, 6, 2, 15}, "2024-10-05T15:45:00Z"},
      {"Pacific/Apia", {2011, 12, 30, 8, 0}, "2011-12-30T18:00:00Z"},
      {"Pacific/Kiritimati", {1994, 12, 31, 23, 59, 59}, "1995-01-01T09:59:59Z"},
  };
  for (const Case& c : cases) {
    selection.applyDisplayZone(c.zone, Status::mapperConfirmed);
    EXPECT_EQ(selection.toSelectedTimeZoneWallClock(c.reading).toUtc(), base::DateTime::parse(c.instant)) << c.zone;
  }
}

TEST_F(SelectedTimeZoneTest, FixedOffsetReadsAndPlacesWallClocks) {
  testing::ScopedTimeZone device("Europe/Berlin");
  selection.applyFixedOffsetZone(base::Duration::hours(3));
  const base::ZonedDateTime reading = selection.toSelectedTimeZone(base::DateTime::utc(2024, 1, 1));
  EXPECT_EQ(reading.toIso8601String(), "2024-01-01T03:00:00.000+03:00");
  EXPECT_EQ(reading.toUtc(), base::DateTime::utc(2024, 1, 1)) << "the instant is kept";
  const base::DateTime back = selection.toSelectedTimeZoneWallClock(base::DateTime::utc(2024, 1, 1, 3, 0, 0, 0, 7));
  EXPECT_FALSE(back.isUtc());
  EXPECT_EQ(back.toUtc(), base::DateTime::utc(2024, 1, 1, 0, 0, 0, 0, 7));
  EXPECT_EQ(selection.selectedZoneOffset(base::DateTime::utc(2024, 7, 1)), base::Duration::hours(3));
}

// With nothing selected the device's zone decides, and a date-time keeps the
// reading it has.
TEST_F(SelectedTimeZoneTest, DeviceZoneKeepsTheDeviceWallClock) {
  testing::ScopedTimeZone device("America/New_York");
  const base::DateTime local = base::DateTime::local(2024, 7, 4, 9, 30);
  EXPECT_EQ(selection.toSelectedTimeZone(local).toIso8601String(), "2024-07-04T09:30:00.000-04:00");
  EXPECT_EQ(selection.toSelectedTimeZone(local.toUtc()).toIso8601String(), "2024-07-04T13:30:00.000+00:00");
  EXPECT_EQ(selection.toSelectedTimeZoneWallClock(base::WallClock{2024, 7, 4, 9, 30}), local);
  EXPECT_EQ(selection.toSelectedTimeZoneWallClock(base::WallClock{2024, 3, 10, 2, 30}), base::DateTime::local(2024, 3, 10, 3, 30))
      << "the device zone moves its own skipped readings on";
  EXPECT_EQ(selection.selectedZoneOffset(base::DateTime::utc(2024, 1, 15)), base::Duration::hours(-5));
}

// At the edge of the date-time range a zone's reading may not exist; the
// conversions then answer as the device zone would.
TEST_F(SelectedTimeZoneTest, ReadingsPastTheRangeFallBackToTheDeviceZone) {
  testing::ScopedTimeZone device("UTC");
  const base::DateTime last = base::DateTime::fromMicrosecondsSinceEpoch(base::DateTime::kMaxMicrosecondsSinceEpoch, true);
  selection.applyDisplayZone("Asia/Tokyo", Status::mapperConfirmed);
  EXPECT_EQ(selection.toSelectedTimeZone(last), base::ZonedDateTime(last));
  selection.applyFixedOffsetZone(base::Duration::hours(9));
  EXPECT_EQ(selection.toSelectedTimeZone(last), base::ZonedDateTime(last));

  selection.applyFixedOffsetZone(base::Duration::hours(-10));
  const base::WallClock lastReading = base::WallClock::of(last);
  EXPECT_EQ(selection.toSelectedTimeZoneWallClock(lastReading), last.toLocal());
  selection.applyDisplayZone("Pacific/Honolulu", Status::mapperConfirmed);
  EXPECT_EQ(selection.toSelectedTimeZoneWallClock(lastReading), last.toLocal());
}

}  // namespace
}  // namespace orvane::platform
