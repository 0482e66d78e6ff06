/*
 * Checks the system's zone rules in both directions: from an instant to the zone's offset, and
 * from a wall-clock reading back to the instant. Names go through findZone, which throws for a
 * name it does not know, and the zone it returns does the conversions. Expected instants are
 * written as UTC text, so a row can be checked by hand as reading minus offset. The outcome
 * depends on the time zone database of the machine that runs the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "astronomy/time_zones/zone_names.h"
#include "base/date_time.h"
#include "platform/core/qt_zone_rules.h"
#include "base/zone_rules.h"

namespace orvane::platform {
namespace {

// Microseconds let a row sit one step before a change: in Berlin 00:59:59.999999Z still has 3600
// and 01:00:00Z has 7200.
std::int64_t utcMicros(const char* iso) { return base::DateTime::parse(iso).microsecondsSinceEpoch(); }

std::shared_ptr<const base::IanaZone> zone(const char* name) { return systemZoneRules()->findZone(name); }

// Every name the offline lookup can answer must be selectable as a display
// zone; a system database older than the name table would fail here.
TEST(QtZoneRules, KnowsEveryNameOfTheLookupTable) {
  const auto& names = astro::zoneNames();
  // Entry 0 is left out, so findZone may reject it without failing this test.
  for (int i = 1; i < astro::kZoneNameCount; ++i) {
    EXPECT_NO_THROW(systemZoneRules()->findZone(names[i])) << names[i];
  }
  for (const char* name : {"Etc/GMT", "Etc/GMT-12", "Etc/GMT+12", "UTC"}) {
    // The zone keeps the name it was asked for, even where several names mean the same time. In
    // the Etc names the sign is reversed: Etc/GMT-12 is twelve hours ahead of UTC.
    EXPECT_EQ(zone(name)->name(), name);
  }
}

TEST(QtZoneRules, NamesOutsideTheDatabaseAreUnknown) {
  // Names are case-sensitive, so "europe/berlin" is unknown, and a relative path must not lead out
  // of the zone database.
  for (const char* name : {"", "unknown", "Foo", "Mars/Olympus_Mons", "europe/berlin", "../zone.tab"}) {
    try {
      systemZoneRules()->findZone(name);
      ADD_FAILURE() << "found \"" << name << "\"";
    } catch (const base::ZoneRulesError& error) {
      EXPECT_EQ(error.kind(), base::ZoneRulesError::Kind::unknownZone) << name;
    }
  }
}

TEST(QtZoneRules, OffsetsAcrossClockChangesAndTheDateLine) {
  struct Case {
    const char* zone;
    const char* instant;
    std::int32_t offsetSeconds;
  };
  // Neighbouring rows for one zone often stand on either side of a change. Kathmandu goes from
  // 19800 to 20700, a step of 15 minutes. Apia goes from -36000 to 50400, a jump of 86400 seconds,
  // which is why a whole calendar day is missing there.
  const Case cases[] = {
      {"Europe/Berlin", "2024-03-31T00:59:59.999999Z", 3600},
      {"Europe/Berlin", "2024-03-31T01:00:00Z", 7200},
      {"Europe/Berlin", "2024-10-27T00:59:59Z", 7200},
      {"Europe/Berlin", "2024-10-27T01:00:00Z", 3600},
      {"Europe/Berlin", "1890-01-01T00:00:00Z", 3208},  // local mean time, +0:53:28
      {"America/New_York", "2024-03-10T06:59:59Z", -18000},
      {"America/New_York", "2024-03-10T07:00:00Z", -14400},
      {"Asia/Kolkata", "2024-06-01T00:00:00Z", 19800},
      {"Asia/Kathmandu", "1985-12-31T18:29:59Z", 19800},
      {"Asia/Kathmandu", "1985-12-31T18:30:00Z", 20700},
      {"Australia/Lord_Howe", "2024-01-15T00:00:00Z", 39600},  // +11:00 in summer
      {"Australia/Lord_Howe", "2024-07-15T00:00:00Z", 37800},  // +10:30 in winter
      {"Pacific/Chatham", "2024-01-15T00:00:00Z", 49500},      // +13:45
      {"Pacific/Chatham", "2024-07-15T00:00:00Z", 45900},      // +12:45
      {"Pacific/Apia", "2011-12-30T09:59:59Z", -36000},        // the skipped Friday
      {"Pacific/Apia", "2011-12-30T10:00:00Z", 50400},
      {"Pacific/Kiritimati", "1994-12-31T09:59:59Z", -36000},
      {"Pacific/Kiritimati", "1994-12-31T10:00:00Z", 50400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone(c.zone)->offsetSecondsAt(utcMicros(c.instant)), c.offsetSeconds) << c.zone << " " << c.instant;
  }
}

// Readings of the zone's clocks back to instants: skipped readings move on by
// the change, repeated ones mean the earlier instant unless asked otherwise,
// and microseconds survive.
TEST(IanaZone, WallClockReadingsToInstants) {
  // The default policy moves skipped readings forward and takes the earlier of two repeated ones,
  // as the gap and fold rows below show.
  const base::WallClockPolicy earlier{};
  const base::WallClockPolicy later{base::SkippedWallClock::moveForward, base::RepeatedWallClock::later};
  struct Case {
    const char* zone;
    base::WallClock reading;
    base::WallClockPolicy policy;
    const char* instant;
    const char* why;
  };
  // A skipped reading is converted with the offset from before the change: 02:30 in Berlin minus
  // one hour is 01:30Z, when the clocks there show 03:30. A repeated reading has two offsets to
  // choose from: 02:30 on 27 October is 00:30Z with two hours and 01:30Z with one.
  const Case cases[] = {
      {"Europe/Berlin", {2024, 7, 1, 12, 0, 0, 0, 0}, earlier, "2024-07-01T10:00:00Z", "plain summer time"},
      {"Europe/Berlin", {2024, 3, 31, 2, 30, 0, 0, 0}, earlier, "2024-03-31T01:30:00Z", "gap: reads 03:30"},
      {"Europe/Berlin", {2024, 3, 31, 1, 59, 59, 999, 999}, earlier, "2024-03-31T00:59:59.999999Z", "before gap"},
      {"Europe/Berlin", {2024, 3, 31, 3, 0, 0, 0, 0}, earlier, "2024-03-31T01:00:00Z", "end of gap"},
      {"Europe/Berlin", {2024, 10, 27, 2, 30, 0, 0, 0}, earlier, "2024-10-27T00:30:00Z", "fold, earlier"},
      {"Europe/Berlin", {2024, 10, 27, 2, 30, 0, 0, 0}, later, "2024-10-27T01:30:00Z", "fold, later"},
      {"America/New_York", {2024, 3, 10, 2, 30, 0, 0, 0}, earlier, "2024-03-10T07:30:00Z", "gap"},
      {"America/New_York", {2024, 11, 3, 1, 30, 0, 0, 0}, earlier, "2024-11-03T05:30:00Z", "fold, earlier"},
      {"America/New_York", {2024, 11, 3, 1, 30, 0, 0, 0}, later, "2024-11-03T06:30:00Z", "fold, later"},
      {"Asia/Kolkata", {2024, 1, 1, 0, 0, 0, 0, 1}, earlier, "2023-12-31T18:30:00.000001Z", "half hour"},
      {"Asia/Kathmandu", {1986, 1, 1, 0, 10, 0, 0, 0}, earlier, "1985-12-31T18:40:00Z", "15-minute gap"},
      {"Asia/Kathmandu", {2024, 6, 1, 12, 0, 0, 0, 0}, earlier, "2024-06-01T06:15:00Z", "45 minutes"},
      {"Australia/Lord_Howe", {2024, 10, 6, 2, 15, 0, 0, 0}, earlier, "2024-10-05T15:45:00Z", "30-minute gap"},
      {"Australia/Lord_Howe", {2024, 4, 7, 1, 45, 0, 0, 0}, earlier, "2024-04-06T14:45:00Z", "30-min fold"},
      {"Australia/Lord_Howe", {2024, 4, 7, 1, 45, 0, 0, 0}, later, "2024-04-06T15:15:00Z", "30-min fold"},
      {"Pacific/Chatham", {2024, 9, 29, 3, 0, 0, 0, 0}, earlier, "2024-09-28T14:15:00Z", "gap at 02:45"},
      {"Pacific/Chatham", {2024, 4, 7, 3, 0, 0, 0, 0}, later, "2024-04-06T14:15:00Z", "fold at 03:45"},
      {"Pacific/Apia", {2011, 12, 30, 12, 0, 0, 0, 0}, earlier, "2011-12-30T22:00:00Z", "skipped day"},
      {"Pacific/Apia", {2011, 12, 29, 23, 59, 59, 0, 0}, earlier, "2011-12-30T09:59:59Z", "before it"},
      {"Pacific/Apia", {2011, 12, 31, 0, 0, 0, 0, 0}, earlier, "2011-12-30T10:00:00Z", "after it"},
      {"Pacific/Kiritimati", {1994, 12, 31, 12, 0, 0, 0, 0}, earlier, "1994-12-31T22:00:00Z", "skipped day"},
      {"Pacific/Kiritimati", {2024, 1, 1, 0, 0, 0, 0, 0}, earlier, "2023-12-31T10:00:00Z", "UTC+14"},
  };
  for (const Case& c : cases) {
    // Both sides go through the same formatter, so a mismatch prints as two readable instants and
    // not as two long numbers.
    EXPECT_EQ(base::DateTime::fromMicrosecondsSinceEpoch(zone(c.zone)->utcFromWallClock(c.reading, c.policy), true)
                  .toIso8601String(),
              base::DateTime::parse(c.instant).toIso8601String())
        << c.zone << ": " << c.why;
  }
}

TEST(IanaZone, ASkippedReadingCanBeRejected) {
  // Rejection applies to skipped readings; repeated ones have their own setting and still resolve
  // to the earlier instant.
  const base::WallClockPolicy reject{base::SkippedWallClock::reject, base::RepeatedWallClock::earlier};
  try {
    zone("Europe/Berlin")->utcFromWallClock({2024, 3, 31, 2, 30, 0, 0, 0}, reject);
    // Reached when nothing was thrown, which would otherwise pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const base::ZoneRulesError& error) {
    EXPECT_EQ(error.kind(), base::ZoneRulesError::Kind::skippedWallClock);
    // The message has to name the reading that was refused, so that a user of the error can tell
    // which one it was.
    EXPECT_NE(std::string(error.what()).find("2024-03-31 02:30:00.000"), std::string::npos) << error.what();
  }
  EXPECT_EQ(zone("Europe/Berlin")->utcFromWallClock({2024, 10, 27, 2, 30, 0, 0, 0}, reject),
            utcMicros("2024-10-27T00:30:00Z"))
      << "a repeated reading is no error";
  // The year 300000 lies about 9.4e18 microseconds after 1970, more than the 9.22e18 a signed
  // 64-bit count can hold. It must be refused and not wrap round.
  EXPECT_THROW(zone("UTC")->utcFromWallClock({300000, 1, 1}), std::out_of_range);
}

}  // namespace
}  // namespace orvane::platform
