#include "weather/space_weather/core/kp_forecast.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using nlohmann::json;

const json kList = json::array({
    {{"time_tag", "2026-12-16 06:00:00"}, {"kp", 4.33}, {"observed", "predicted"}},
    {{"time_tag", "2026-12-16T00:00:00"}, {"kp", 2.67}, {"observed", "observed"}},
    {{"time_tag", "2026-12-16 03:00:00Z"}, {"kp", 3.0}, {"observed", "observed"}},
    {{"time_tag", "2026-12-16 09:00:00"}, {"kp", "5"}, {"observed", "predicted"}},  // kp not a number
    {{"kp", 6.0}},                                                                  // no time
    {{"time_tag", "soon"}, {"kp", 6.0}},
    "not an object",
});

TEST(KpForecast, RowsAreReadAsUtcAndSortedOldestFirst) {
  const std::vector<KpForecastEntry> entries = parseKpForecast(kList);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (KpForecastEntry{base::DateTime::utc(2026, 12, 16, 0), 2.67, true}));
  EXPECT_EQ(entries[1], (KpForecastEntry{base::DateTime::utc(2026, 12, 16, 3), 3.0, true}));
  EXPECT_EQ(entries[2], (KpForecastEntry{base::DateTime::utc(2026, 12, 16, 6), 4.33, false}));
  EXPECT_THROW(parseKpForecast(json::object()), KpForecastError);
}

TEST(KpForecast, TheCurrentKpIsTheLastObservedRowNotAfterNow) {
  const std::vector<KpForecastEntry> entries = parseKpForecast(kList);
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 16, 4)), 3.0);
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 16, 3)), 3.0) << "a row at now counts";
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 16, 2, 59)), 2.67);
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 15, 23)), 2.67) << "none yet: the first row";
  const std::vector<KpForecastEntry> predicted = {{base::DateTime::utc(2026, 12, 16, 6), 5.0, false},
                                                  {base::DateTime::utc(2026, 12, 16, 9), 6.0, false}};
  EXPECT_EQ(currentKpOf(predicted, base::DateTime::utc(2026, 12, 16, 12)), 5.0) << "only predictions: the first row";
  EXPECT_FALSE(currentKpOf({}, base::DateTime::utc(2026, 12, 16)));
}

}  // namespace
}  // namespace orvane::weather
