/*
 * Checks the exchange of daily meteor counts at both ends: the SQL text sent as the query, and the
 * parser that turns the JSON answer into counts per local day. A bad row is skipped, whereas an
 * answer that is not an array raises an error.
 */
#include "planning/meteors/core/gmn_daily_counts.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

TEST(GmnDailyCounts, ReadsIntegerCountsOfLocalDaysAndSkipsTheRest) {
  // Far from UTC, a day wrongly built as UTC midnight would differ from the expected local
  // midnight.
  const orvane::testing::ScopedTimeZone zone("Asia/Tokyo");
  const std::vector<ObservedDayCount> counts = parseGmnDailyCounts(
      R"([{"d":"2024-12-14","c":1203},{"d":"2024-12-15","c":"1203"},{"d":"2024-12","c":3},)"
      R"({"d":"2024-xx-01","c":3},{"d":"2024-13-01","c":3},{"d":"2024-12-17","c":1.5},{"d":"2024-12-18","c":-2},)"
      R"(7,{"c":4},{"d":"2024-12-16T00:00","c":12}])",
      "test");
  // Only the first and the last row survive; the last shows that text after the ten characters of
  // the date is ignored.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], (ObservedDayCount{DateTime::local(2024, 12, 14), 1203}));
  EXPECT_EQ(counts[1], (ObservedDayCount{DateTime::local(2024, 12, 16), 12}));
  EXPECT_TRUE(parseGmnDailyCounts("[]", "test").empty());
}

TEST(GmnDailyCounts, SkipsADayPastItsMonthsEnd) {
  const orvane::testing::ScopedTimeZone zone("Asia/Tokyo");
  const std::vector<ObservedDayCount> counts = parseGmnDailyCounts(
      R"([{"d":"2023-02-29","c":5},{"d":"2024-02-29","c":6},{"d":"2024-04-31","c":7},{"d":"2024-03-01","c":8}])",
      "test");
  // Impossible days are dropped, not rolled over: 29 February 2023 must not turn into 1 March.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], (ObservedDayCount{DateTime::local(2024, 2, 29), 6}));
  EXPECT_EQ(counts[1], (ObservedDayCount{DateTime::local(2024, 3, 1), 8}));
}

TEST(GmnDailyCounts, AnAnswerThatIsNoArrayNamesItsSourceAndTheFault) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {{R"({"rows":[]})", "GMN: the answer is not a JSON array"},
               {"[", "GMN: the answer is not JSON"},
               {"", "GMN: the answer is not JSON"},
               {"\"text\"", "GMN: the answer is not a JSON array"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseGmnDailyCounts(c.text, "GMN");
      // Reached only when the parser returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const GmnDailyCountsFormatError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(GmnDailyCounts, TheQueryTextPutsInTheNumberAndBothDays) {
  // Compared as text, a time on 7 December sorts after the bare date and is included, while 21
  // December is left out entirely.
  EXPECT_EQ(gmnDailyCountsSql(4, "2024-12-07", "2024-12-21"),
            "select substr(beginning_utc_time,1,10) d, count(*) c from meteor where shower_iau_no=4 and "
            "beginning_utc_time>'2024-12-07' and beginning_utc_time<'2024-12-21' group by d order by d");
}

}  // namespace
}  // namespace orvane::planning
