/*
 * Checks the reading of GFZ answers, which hold a list of times beside a list of values.
 * parseGfzSeries() walks the two lists in step and hands each usable pair to a callback;
 * buildGfzRangeDays() joins the Kp, ap and sunspot answers into one record per UTC day. Kp decides
 * which days exist, and the other two only add to them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "weather/space_weather/core/gfz_kp_series.h"

namespace orvane::weather {
namespace {

using Kp = std::vector<std::optional<double>>;
using Ap = std::vector<std::optional<int>>;
constexpr auto none = std::nullopt;

// Five times meet four values, so the fifth time is not used. "bad" is no time and null is no
// number, which leaves two pairs. 03:00 at +01:00 is handed on as 02:00 UTC.
TEST(GfzKpSeries, WalksNumericPairsUpToTheShorterList) {
  const std::string text =
      R"({"datetime": ["2026-12-16T00:00:00Z", "2026-12-16T03:00:00+01:00", "bad", "2026-12-16T09:00:00Z", "x"],
          "Kp": [1.333, 2.0, 3.0, null]})";
  std::vector<std::pair<std::string, double>> seen;
  parseGfzSeries(text, "Kp", [&](const base::DateTime& t, double v) { seen.emplace_back(t.toIso8601String(), v); });
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, double>>{{"2026-12-16T00:00:00.000Z", 1.333},
                                                               {"2026-12-16T02:00:00.000Z", 2.0}}));
  // Damaged input gives no pairs and must not throw. The cases run from no text at all to a list
  // cut off in the middle and 500 nested brackets.
  for (const std::optional<std::string>& damaged :
       std::vector<std::optional<std::string>>{none, "", "[1,2]", R"({"datetime": ["2026-12-16T00:00:00Z"], "Kp": 3})",
                                               R"({"datetime": ["2026-12-16T00:00:00Z"], "Kp": [1)",
                                               std::string(500, '[')}) {
    int calls = 0;
    parseGfzSeries(damaged, "Kp", [&](const base::DateTime&, double) { ++calls; });
    EXPECT_EQ(calls, 0) << damaged.value_or("(none)");
  }
}

TEST(GfzKpSeries, RangeDaysFromTheThreeSeries) {
  const std::string kp =
      R"({"datetime": ["2026-12-16T00:00:00Z", "2026-12-16T21:00:00Z", "2026-12-17T03:00:00Z", "2026-12-17T06:00:00Z"],
          "Kp": [2.333, 4.0, -1.0, 1.0]})";
  const std::string ap =
      R"({"datetime": ["2026-12-16T00:00:00Z", "2026-12-16T21:00:00Z", "2026-12-18T00:00:00Z"],
          "ap": [9.7, 27, 5]})";
  const std::string sn = R"({"datetime": ["2026-12-16T00:00:00Z", "2026-12-18T00:00:00Z"], "SN": [120, 99]})";
  const auto days = buildGfzRangeDays(kp, ap, sn);
  ASSERT_EQ(days.size(), 2u);  // 18 December has no Kp value
  // 16 December of a common year: 334 days to the end of November plus 16.
  EXPECT_EQ(days[0].dayOfYear, 350);
  // The slot is the UTC hour divided by three, so 00:00 fills slot 0 and 21:00 fills slot 7.
  EXPECT_EQ(days[0].kp, (Kp{2.333, none, none, none, none, none, none, 4.0}));
  // 9.7 is cut to 9, not rounded to 10.
  EXPECT_EQ(days[0].ap, (Ap{9, none, none, none, none, none, none, 27}));
  // The mean of the slots that hold a value: (9 + 27) / 2 = 18. Empty slots do not count as zero.
  EXPECT_EQ(days[0].dailyAp, 18);
  EXPECT_EQ(days[0].sunspotNumber, 120);
  EXPECT_EQ(days[0].source, "GFZ");
  EXPECT_FALSE(days[0].isForecast);
  // A negative value leaves its slot none; no ap series gives an empty list.
  EXPECT_EQ(days[1].kp, (Kp{none, none, 1.0, none, none, none, none, none}));
  EXPECT_TRUE(days[1].ap.empty());
  EXPECT_EQ(days[1].dailyAp, none);
  EXPECT_EQ(days[1].sunspotNumber, none);
  EXPECT_TRUE(buildGfzRangeDays(none, ap, sn).empty());
}

// Minutes are cut off, so 03:45 becomes 03:00, and the year is padded to four digits.
TEST(GfzKpSeries, HourStamps) {
  EXPECT_EQ(gfzHourStamp(base::DateTime::utc(2026, 1, 12, 21)), "2026-01-12T21:00:00Z");
  EXPECT_EQ(gfzHourStamp(base::DateTime::utc(987, 11, 6, 3, 45)), "0987-11-06T03:00:00Z");
}

}  // namespace
}  // namespace orvane::weather
