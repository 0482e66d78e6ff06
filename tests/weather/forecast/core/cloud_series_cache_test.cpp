#include "weather/forecast/core/cloud_series_cache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

CloudCellSeries seriesFrom(const DateTime& first, int hours) {
  CloudCellSeries series;
  for (int h = 0; h < hours; ++h) series.times.push_back(first + Duration::hours(h));
  series.cover[CloudSeriesLevel::low] = std::vector<float>(hours, 40.0f);
  return series;
}

TEST(CloudSeriesCacheTest, CellCoordinatesAndTexts) {
  struct Case {
    CloudCellKey cell;
    double longitude;
    const char* key;
    const char* latitudeText;
    const char* longitudeText;
  };
  const std::vector<Case> cases{
      {{3, -4, 0.5}, -2, "3:-4@0.5", "0.7500", "-2.0000"},
      {{-7, 500, 0.5}, -110, "-7:500@0.5", "-1.7500", "-110.0000"},
      {{0, 720, 0.25}, 180, "0:720@0.25", "0.0000", "180.0000"},
      {{0, -721, 0.25}, 179.75, "0:-721@0.25", "0.0000", "179.7500"},
      {{1, 3, 1.0 / 3}, 1, "1:3@0.3333333333333333", "0.2500", "1.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_DOUBLE_EQ(cellLongitude(c.cell), c.longitude);
    EXPECT_EQ(cloudCellKeyText(c.cell), c.key);
    EXPECT_EQ(cellLatitudeText(c.cell), c.latitudeText);
    EXPECT_EQ(cellLongitudeText(c.cell), c.longitudeText);
  }
  EXPECT_EQ(cloudSeriesCacheKey("icon_seamless", "2024-06-01", {1, 2, 0.5}), "icon_seamless|2024-06-01|1:2@0.5");
  EXPECT_EQ(cloudBatchKey("gfs_seamless", "2024-06-01", {{1, 2, 0.5}, {1, 3, 0.5}}),
            "gfs_seamless|2024-06-01|1:2@0.5,1:3@0.5");
  EXPECT_EQ(utcDateText(DateTime::utc(2024, 3, 9, 23, 59)), "2024-03-09");
}

TEST(CloudSeriesCacheTest, ReusesASeriesYoungerThanThirtyMinutesThatCoversTheInstant) {
  CloudSeriesCache cache;
  const CloudCellKey cell{4, 8, 0.25};
  const DateTime stored = DateTime::utc(2024, 6, 1, 10);
  cache.store("m", "2024-06-01", cell, seriesFrom(DateTime::utc(2024, 6, 1), 48), stored);
  const DateTime instant = DateTime::utc(2024, 6, 1, 15);
  EXPECT_NE(cache.findCachedCloudSeries("m", cell, instant, stored + Duration::minutes(29)), nullptr);
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, instant, stored + Duration::minutes(30)), nullptr);
  EXPECT_EQ(cache.findCachedCloudSeries("other", cell, instant, stored), nullptr);
  EXPECT_EQ(cache.findCachedCloudSeries("m", {4, 9, 0.25}, instant, stored), nullptr);
  // Covered: from the first to the last time, both included.
  EXPECT_NE(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 1), stored), nullptr);
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 5, 31, 23, 59), stored), nullptr);
}

TEST(CloudSeriesCacheTest, JustAfterMidnightFindsThePreviousDaysSeries) {
  CloudSeriesCache cache;
  const CloudCellKey cell{1, 1, 0.5};
  const DateTime stored = DateTime::utc(2024, 6, 1, 23, 50);
  cache.store("m", "2024-06-01", cell, seriesFrom(DateTime::utc(2024, 6, 1), 48), stored);
  EXPECT_NE(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 2, 0, 10), stored), nullptr);
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 3, 0, 10), stored), nullptr)
      << "two days back is not looked at";
  cache.store("m", "2024-06-05", cell, CloudCellSeries{}, stored);
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 5, 1), stored), nullptr)
      << "a series without times is skipped";
}

TEST(CloudSeriesCacheTest, ValuesAtAnInstantAreLinearBetweenTheHoursAround) {
  const DateTime first = DateTime::utc(2024, 6, 1, 10);
  CloudCellSeries series = seriesFrom(first, 3);
  series.cover[CloudSeriesLevel::low] = {10, 30, 90};
  series.heights[CloudSeriesLevel::low] = {1400, 1500, std::nanf("")};
  series.elevation = 420;
  const auto at = [&](const DateTime& t) { return cloudValuesAt(series, t); };
  EXPECT_NEAR(at(first + Duration::minutes(30))->cover.at(CloudSeriesLevel::low), 20, 1e-9);
  EXPECT_NEAR(at(first + Duration::minutes(30))->heights.at(CloudSeriesLevel::low), 1450, 1e-9);
  EXPECT_NEAR(at(first + Duration::minutes(90))->cover.at(CloudSeriesLevel::low), 60, 1e-9);
  EXPECT_TRUE(std::isnan(at(first + Duration::minutes(90))->heights.at(CloudSeriesLevel::low)));
  // On the first and the last hour; outside them none.
  EXPECT_EQ(at(first)->cover.at(CloudSeriesLevel::low), 10);
  EXPECT_EQ(at(first + Duration::hours(2))->cover.at(CloudSeriesLevel::low), 90);
  EXPECT_EQ(at(first)->elevation, 420);
  EXPECT_FALSE(at(first - Duration::seconds(1)));
  EXPECT_FALSE(at(first + Duration::hours(2) + Duration::seconds(1)));
  EXPECT_FALSE(cloudValuesAt(CloudCellSeries{}, first));
}

TEST(CloudSeriesCacheTest, TrimRemovesTheOldestAboveTheLimit) {
  CloudSeriesCache cache;
  const DateTime base = DateTime::utc(2024, 6, 1);
  for (int i = 0; i < 20000; ++i) {
    cache.store("m", "2024-06-01", {i, 0, 0.25}, CloudCellSeries{}, base + Duration::seconds(i + 1));
  }
  cache.trimCloudSeriesCache();
  EXPECT_EQ(cache.size(), 20000u) << "at the limit nothing goes";
  cache.store("m", "2024-06-01", {-1, 0, 0.25}, CloudCellSeries{}, base);
  cache.trimCloudSeriesCache();
  EXPECT_EQ(cache.size(), 20000u);
  EXPECT_FALSE(cache.contains("m|2024-06-01|-1:0@0.25")) << "the single oldest went";
  EXPECT_TRUE(cache.contains("m|2024-06-01|0:0@0.25"));
}

}  // namespace
}  // namespace orvane::weather
