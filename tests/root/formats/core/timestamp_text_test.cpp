#include "root/formats/core/timestamp_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scoped_time_zone.h"

namespace orvane::root {
namespace {

using base::DateTime;

TEST(ZonelessDateTimeText, OnlyWallClockTextsWithoutAZone) {
  const std::pair<const char*, bool> cases[] = {
      {"2026-06-30 14:30", true},
      {"2026-06-30T14:30:00", true},
      {"2026-06-30T14:30z", true},  // only an upper-case Z names UTC
      {"  2026-06-30T14:30  ", true},
      {"2026-06-30", true},
      {"2026-06-30T14:30Z", false},
      {"2026-06-30T14:30:00+01:00", false},
      {"2026-06-30T14:30:00+0100", false},
      {"2026-06-30T14:30:00-05:30", false},
      {"1767225600", false},
      {"-5", false},
      {"", false},
      {"   ", false},
      {"2026-06-30T14:30+1", true},  // not an offset of two and two digits
  };
  for (const auto& [text, zoneless] : cases) EXPECT_EQ(isZonelessDateTimeText(text), zoneless) << '"' << text << '"';
}

TEST(ParseTimestamp, EpochNumbersBySizeAndIsoTextWithAZone) {
  orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime newYear = DateTime::utc(2026, 1, 1);
  const struct {
    const char* text;
    std::optional<std::int64_t> milliseconds;
  } cases[] = {
      {"1767225600", newYear.millisecondsSinceEpoch()},     // ten digits: seconds
      {"1767225600000", newYear.millisecondsSinceEpoch()},  // thirteen: milliseconds
      {"20000000000", 20000000000},                         // eleven: milliseconds, not 20 billion seconds
      {"-5", -5000},
      {"0", 0},
      {" 42 ", 42000},
      {"2026-06-30T14:30:00Z", DateTime::utc(2026, 6, 30, 14, 30).millisecondsSinceEpoch()},
      {"2026-06-30T16:30:00+02:00", DateTime::utc(2026, 6, 30, 14, 30).millisecondsSinceEpoch()},
      {"2026-06-30T16:30:00+0200", DateTime::utc(2026, 6, 30, 14, 30).millisecondsSinceEpoch()},
      {"2026-06-30T14:30:00", std::nullopt},  // no zone: the caller places it
      {"2026-06-30T14:30z", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"yesterday", std::nullopt},
      {"30/06/2026 14:30Z", std::nullopt},
      {"2026-02-30T12:00:00Z", DateTime::utc(2026, 3, 2, 12).millisecondsSinceEpoch()},  // fields carry over
      {"99999999999999999999", std::nullopt},  // beyond 64 bits
      {"9000000000000000", std::nullopt},      // beyond the date-time range
      {"-9223372036854775808", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<DateTime> parsed = parseTimestamp(c.text);
    if (!c.milliseconds) {
      EXPECT_FALSE(parsed.has_value()) << '"' << c.text << '"';
      continue;
    }
    ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(parsed->millisecondsSinceEpoch(), *c.milliseconds) << c.text;
    EXPECT_FALSE(parsed->isUtc()) << c.text << " is read as a device-local date-time";
  }
  EXPECT_EQ(parseTimestamp("2026-06-30T14:30:00Z")->hour(), 16) << "Berlin's summer time";
}

}  // namespace
}  // namespace orvane::root
