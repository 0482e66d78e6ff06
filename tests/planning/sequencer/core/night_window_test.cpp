/*
 * Checks that a planning instant is mapped to the 24 hours starting at the local noon before it,
 * or at that very noon. To stay independent of the system's time zone data, a small Berlin clock
 * is built here from calendar arithmetic and the 2026 summer time rule, and handed to
 * `nightWindow`. Its two functions convert an instant to a wall reading and back. Expected bounds
 * are written in UTC, so an error in the local conversion cannot hide in them.
 */
#include "planning/sequencer/core/night_window.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane::planning {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant, "chrono-
// compatible low-level date algorithms", days_from_civil).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps the month formula regular.
  y -= m <= 2;
  // Integer division truncates towards zero; subtracting 399 first makes it round down for
  // negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse, civil_from_days.
base::WallClock civilFromMs(std::int64_t ms) {
  // Rounds down as well, so -1 ms falls on day -1 at 23:59:59.999 and `inDay` stays non-negative.
  std::int64_t days = ms >= 0 ? ms / 86'400'000 : (ms - 86'399'999) / 86'400'000;
  const std::int64_t inDay = ms - days * 86'400'000;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // `mp` numbers the months from March as 0, so 10 and 11 are January and February, which the
  // returned year counts as one later.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {.year = yoe + era * 400 + (m <= 2),
          .month = m,
          .day = d,
          .hour = inDay / kHourMs,
          .minute = inDay / 60'000 % 60,
          .second = inDay / 1000 % 60,
          .millisecond = inDay % 1000};
}

std::int64_t utcMs(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi = 0) {
  return daysFromCivil(y, mo, d) * 86'400'000 + h * kHourMs + mi * 60'000;
}

// Central European time for 2026 by the published EU rule: summer time from
// 29 March 01:00 UTC to 25 October 01:00 UTC.
std::int64_t berlinOffsetMs(std::int64_t instantMs) {
  // Summer time includes its first instant and excludes its last. Instants in late 2025 get the
  // winter offset too, as the New Year case needs.
  const bool summer = instantMs >= utcMs(2026, 3, 29, 1) && instantMs < utcMs(2026, 10, 25, 1);
  return (summer ? 2 : 1) * kHourMs;
}

const astro::sky::LocalClock kBerlin{
    [](std::int64_t ms) { return civilFromMs(ms + berlinOffsetMs(ms)); },
    [](const base::WallClock& reading) {
      // The reading is first treated as if it were UTC and then shifted. For noon on 15 June,
      // 11:00 UTC is tried, is found to lie in summer time, and 10:00 UTC is returned instead.
      const std::int64_t local = daysFromCivil(reading.year, reading.month, reading.day) * 86'400'000 +
                                 reading.hour * kHourMs + reading.minute * 60'000 + reading.second * 1000 +
                                 reading.millisecond;
      // Noon is never skipped or repeated, so one of the two offsets fits.
      return berlinOffsetMs(local - kHourMs) == kHourMs ? local - kHourMs : local - 2 * kHourMs;
    }};

TEST(NightWindowTest, RunsTwentyFourHoursFromTheNoonThatBeginsThePlanningNight) {
  struct Case {
    const char* what;
    std::int64_t planningMs;
    std::int64_t startMs;
  };
  // 09:30 CEST is 07:30 UTC and comes before noon, so the window starts at the previous day's
  // 12:00 CEST, 10:00 UTC. In the spring change case the previous noon is still on CET, hence
  // 11:00 UTC.
  const Case cases[] = {
      {"09:30 CEST: the previous day's noon", utcMs(2026, 6, 15, 7, 30), utcMs(2026, 6, 14, 10)},
      {"12:00 exactly: the same day's noon", utcMs(2026, 6, 15, 10), utcMs(2026, 6, 15, 10)},
      {"11:59 CEST: still the night before", utcMs(2026, 6, 15, 9, 59), utcMs(2026, 6, 14, 10)},
      {"23:59 CEST: this evening's night", utcMs(2026, 6, 15, 21, 59), utcMs(2026, 6, 15, 10)},
      {"00:30 CET on 1 March: back into February", utcMs(2026, 2, 28, 23, 30), utcMs(2026, 2, 28, 11)},
      {"09:00 CET on 1 January: back into the old year", utcMs(2026, 1, 1, 8), utcMs(2025, 12, 31, 11)},
      {"09:00 CEST on the spring change: from 12:00 CET", utcMs(2026, 3, 29, 7), utcMs(2026, 3, 28, 11)},
      {"15:00 CET on the autumn change: from 12:00 CET", utcMs(2026, 10, 25, 14), utcMs(2026, 10, 25, 11)},
  };
  for (const Case& c : cases) {
    const NoonToNoonBounds window = nightWindow(c.planningMs, kBerlin);
    EXPECT_EQ(window.startMs, c.startMs) << c.what;
    EXPECT_EQ(window.endMs, c.startMs + 24 * kHourMs) << c.what;
  }
}

TEST(NightWindowTest, EndsTwentyFourHoursOnEvenWhenTheClocksChangeOvernight) {
  // The night of 28 March 2026 loses an hour: 24 hours from 12:00 CET end at
  // 13:00 CEST, not at the next day's noon.
  const NoonToNoonBounds window = nightWindow(utcMs(2026, 3, 28, 20), kBerlin);
  EXPECT_EQ(window.startMs, utcMs(2026, 3, 28, 11));
  const base::WallClock end = kBerlin.readingAt(window.endMs);
  EXPECT_EQ(end.day, 29);
  EXPECT_EQ(end.hour, 13);
}

}  // namespace
}  // namespace orvane::planning
