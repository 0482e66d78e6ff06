/*
 * Checks the calculations behind the astro tab's tiles: the next major meteor peak, the short date
 * format and the cached search for the next eclipse. No widgets or real tables are needed, because
 * the showers, their peak dates and the eclipse search are passed in by the tests. The search
 * functions count their calls, which shows when the cache answers instead.
 */
#include "planning/ephemeris/astro/core/astro_tab_summaries.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

using base::DateTime;

// Sets the two fields these tests need and leaves the rest at their defaults.
MeteorShowerRecord shower(const char* code, double zhr) { return {.code = code, .peakZhr = zhr}; }

// Peaks on fixed dates, like the table's: QUA 3 January, LYR 22 April, ETA
// 6 May, PER 12 August, GEM 14 December.
DateTime peakOf(const MeteorShowerRecord& s, int year) {
  if (s.code == "QUA") return DateTime::utc(year, 1, 3, 20);
  if (s.code == "LYR") return DateTime::utc(year, 4, 22, 12);
  if (s.code == "ETA") return DateTime::utc(year, 5, 6, 3);
  if (s.code == "PER") return DateTime::utc(year, 8, 12, 18);
  // Any code not named above ends up here, GEM among them.
  return DateTime::utc(year, 12, 14, 7);
}

TEST(AstroTabSummaries, NextMajorPeakSkipsMinorShowersAndLooksIntoNextYear) {
  // LYR with 18 counts as minor and ETA with 50 as major, so the limit lies between them.
  const std::vector<MeteorShowerRecord> showers{shower("QUA", 80), shower("LYR", 18), shower("ETA", 50),
                                                shower("PER", 100), shower("GEM", 150)};
  struct Case {
    DateTime now;
    const char* code;
    DateTime peak;
  };
  // On 20 December the year's last peak, GEM on the 14th, has passed, so QUA of 2027 is next. On 1
  // April LYR would be nearest but is minor, so ETA is the answer.
  const Case cases[] = {
      {DateTime::utc(2026, 12, 20), "QUA", DateTime::utc(2027, 1, 3, 20)},
      {DateTime::utc(2026, 1, 5), "ETA", DateTime::utc(2026, 5, 6, 3)},
      {DateTime::utc(2026, 4, 1), "ETA", DateTime::utc(2026, 5, 6, 3)},
      // A peak at now itself is not after now.
      {DateTime::utc(2026, 8, 12, 18), "GEM", DateTime::utc(2026, 12, 14, 7)},
  };
  for (const Case& c : cases) {
    const std::optional<MeteorPeak> next = nextMajorMeteorPeak(c.now, showers, peakOf);
    ASSERT_TRUE(next) << c.now.toString();
    EXPECT_EQ(next->shower.code, c.code);
    EXPECT_EQ(next->peak, c.peak);
  }
  // With nothing but a minor shower the result is empty, however far ahead the search looks.
  EXPECT_FALSE(nextMajorMeteorPeak(DateTime::utc(2026, 1, 1), {shower("LYR", 18)}, peakOf));
}

TEST(AstroTabSummaries, EqualPeaksKeepTheFirstInTableOrder) {
  const auto samePeak = [](const MeteorShowerRecord&, int year) { return DateTime::utc(year, 6, 1); };
  const std::optional<MeteorPeak> next =
      nextMajorMeteorPeak(DateTime::utc(2026, 1, 1), {shower("AAA", 60), shower("BBB", 70)}, samePeak);
  ASSERT_TRUE(next);
  // BBB has the higher rate, but a tie is settled by position and not by strength.
  EXPECT_EQ(next->shower.code, "AAA");
}

TEST(AstroTabSummaries, MonthSlashDayHasNoLeadingZeros) {
  EXPECT_EQ(formatMonthSlashDay(DateTime::utc(2026, 3, 3)), "3/3");
  EXPECT_EQ(formatMonthSlashDay(DateTime::utc(2026, 10, 12)), "10/12");
}

TEST(AstroTabSummaries, NextEclipseSearchesOncePerDayUntilItsPeakPasses) {
  NextEclipseCache cache;
  int searches = 0;
  std::int64_t peak = DateTime::utc(2026, 3, 3, 11).millisecondsSinceEpoch();
  // Captures peak by reference, so changing it later changes what the next search finds.
  const auto search = [&](std::int64_t) {
    ++searches;
    return std::optional<NextEclipseEntry>(NextEclipseEntry{EclipseFamily::lunar, "total", peak, 1.15});
  };
  EXPECT_EQ(nextEclipseCached(DateTime::utc(2026, 3, 3, 8), cache, search)->peakMilliseconds, peak);
  // At 8 and 9 o'clock the peak at 11 is still ahead, so the second call is served from the cache.
  EXPECT_EQ(nextEclipseCached(DateTime::utc(2026, 3, 3, 9), cache, search)->peakMilliseconds, peak);
  EXPECT_EQ(searches, 1);
  // The peak passed during the day: search again.
  peak = DateTime::utc(2026, 8, 12, 17).millisecondsSinceEpoch();
  EXPECT_EQ(nextEclipseCached(DateTime::utc(2026, 3, 3, 12), cache, search)->peakMilliseconds, peak);
  EXPECT_EQ(searches, 2);

  NextEclipseCache none;
  int emptySearches = 0;
  const auto nothing = [&](std::int64_t) {
    ++emptySearches;
    return std::optional<NextEclipseEntry>();
  };
  EXPECT_FALSE(nextEclipseCached(DateTime::utc(2026, 3, 3, 8), none, nothing));
  // Finding nothing is remembered as well: the call twelve hours later on the same day does not
  // search again.
  EXPECT_FALSE(nextEclipseCached(DateTime::utc(2026, 3, 3, 20), none, nothing));
  EXPECT_EQ(emptySearches, 1);
}

}  // namespace
}  // namespace orvane::planning
