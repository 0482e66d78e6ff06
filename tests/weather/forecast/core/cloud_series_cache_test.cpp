/*
 * Checks how grid cells turn into coordinates and keys, how the cache finds and drops stored
 * series, and how values are sampled between hours. A series is filed under model, UTC date and
 * cell; a lookup returns it only while it is young enough and its times include the instant.
 * Sampling then interpolates each band on its own, so a gap in one leaves the others usable.
 * Storing and lookup take the current time as an argument, which lets the tests set any age
 * without waiting.
 */
#include "weather/forecast/core/cloud_series_cache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Fills the low band only, with 40 at each hour; a test adds other bands and heights itself. 48
// hours from midnight end at 23:00 on the following day.
CloudCellSeries seriesFrom(const DateTime& first, int hours) {
  CloudCellSeries series;
  for (int h = 0; h < hours; ++h) series.times.push_back(first + Duration::hours(h));
  series.cover[CloudBand::low] = std::vector<float>(hours, 40.0f);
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
  // The latitude is the first index times 0.25 whatever the step, so 3 gives 0.75 and -352 gives
  // -88. The longitude is the second index times the step: 500 × 0.5 = 250, which wraps to -110.
  // The key keeps the unwrapped index 500, so two indices for one longitude make different keys.
  const std::vector<Case> cases{
      {{3, -4, 0.5}, -2, "3:-4@0.5", "0.7500", "-2.0000"},
      {{-12, 37, 0.5}, 18.5, "-12:37@0.5", "-3.0000", "18.5000"},
      {{-7, 500, 0.5}, -110, "-7:500@0.5", "-1.7500", "-110.0000"},
      // 180 and −180 stay; a step past either edge wraps to the other side.
      {{0, 720, 0.25}, 180, "0:720@0.25", "0.0000", "180.0000"},
      {{0, 721, 0.25}, -179.75, "0:721@0.25", "0.0000", "-179.7500"},
      {{0, -720, 0.25}, -180, "0:-720@0.25", "0.0000", "-180.0000"},
      {{0, -721, 0.25}, 179.75, "0:-721@0.25", "0.0000", "179.7500"},
      // A whole step keeps its fraction.
      {{-352, 91, 2}, -178, "-352:91@2.0", "-88.0000", "-178.0000"},
      {{4, -3, 1}, -3, "4:-3@1.0", "1.0000", "-3.0000"},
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
  // The time of day is cut off, not rounded: one minute before midnight still belongs to the 9th.
  EXPECT_EQ(utcDateText(DateTime::utc(2024, 3, 9, 23, 59)), "2024-03-09");
}

TEST(CloudSeriesCacheTest, ReusesASeriesYoungerThanThirtyMinutesThatCoversTheInstant) {
  CloudSeriesCache cache;
  const CloudCellKey cell{4, 8, 0.25};
  const DateTime stored = DateTime::utc(2024, 6, 1, 10);
  cache.store("m", "2024-06-01", cell, seriesFrom(DateTime::utc(2024, 6, 1), 48), stored);
  const DateTime instant = DateTime::utc(2024, 6, 1, 15);
  EXPECT_NE(cache.findCachedCloudSeries("m", cell, instant, stored + Duration::minutes(29)), nullptr);
  // The limit itself is already too old.
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, instant, stored + Duration::minutes(30)), nullptr);
  // The age is zero in these two lookups, so only the other model or the other cell can cause the
  // miss.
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
  // The series runs to 23:00 on June 2, so it covers this instant although it is filed under June
  // 1. The lookup therefore has to try the previous date as well.
  EXPECT_NE(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 2, 0, 10), stored), nullptr);
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 3, 0, 10), stored), nullptr)
      << "two days back is not looked at";
  // Date, cell and age all fit here, so only the empty time list can rule the entry out. It has no
  // first or last time to compare with.
  cache.store("m", "2024-06-05", cell, CloudCellSeries{}, stored);
  EXPECT_EQ(cache.findCachedCloudSeries("m", cell, DateTime::utc(2024, 6, 5, 1), stored), nullptr)
      << "a series without times is skipped";
}

TEST(CloudSeriesCacheTest, ValuesAtAnInstantAreLinearBetweenTheHoursAround) {
  const DateTime first = DateTime::utc(2024, 6, 1, 10);
  CloudCellSeries series = seriesFrom(first, 4);
  series.cover[CloudBand::low] = {10, 30, 90, 50};
  series.cover[CloudBand::mid] = {std::nanf(""), 20, std::nanf(""), 60};
  series.cover[CloudBand::high] = {5, 7};  // shorter than the times
  series.heights[CloudBand::low] = {1400, 1500, 1600, 1700};
  series.elevation = 420;
  // In the table below, nan means that no value is expected for that band.
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    Duration after;  // from the first hour
    double low, mid, high, height;
  };
  // 75 minutes lie a quarter of the way from hour 1 to hour 2: low is 30 + 0.25 × 60 = 45 and the
  // height 1500 + 25 = 1525, while mid is missing because hour 2 has a gap. At 179 minutes the
  // share is 59/60, so low is 90 - 40 × 59/60, the same as 50 + 40/60.
  const std::vector<Case> cases{
      {"on the first hour", Duration::hours(0), 10, nan, 5, 1400},
      {"half-way", Duration::minutes(30), 20, nan, 6, 1450},
      {"a quarter on", Duration::minutes(75), 45, nan, nan, 1525},
      // On an hour the missing neighbour does not matter.
      {"on an hour beside gaps", Duration::hours(1), 30, 20, 7, 1500},
      {"past the short list", Duration::hours(2), 90, nan, nan, 1600},
      {"just before the last hour", Duration::minutes(179), 50 + 40.0 / 60, nan, nan, 1700 - 100.0 / 60},
      {"on the last hour", Duration::hours(3), 50, 60, nan, 1700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<CloudCellSample> sample = cloudValuesAt(series, first + c.after);
    ASSERT_TRUE(sample);
    // NaN is not near any number, itself included, so a missing value needs its own check.
    const auto expectValue = [](double actual, double expected) {
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
      } else {
        EXPECT_NEAR(actual, expected, 1e-9);
      }
    };
    expectValue(sample->cover.at(CloudBand::low), c.low);
    expectValue(sample->cover.at(CloudBand::mid), c.mid);
    expectValue(sample->cover.at(CloudBand::high), c.high);
    expectValue(sample->heights.at(CloudBand::low), c.height);
    EXPECT_EQ(sample->elevation, 420);
  }
  // Covered from the first hour to the last, both included; outside none.
  EXPECT_TRUE(cloudSeriesCovers(series, first));
  EXPECT_TRUE(cloudSeriesCovers(series, first + Duration::hours(3)));
  EXPECT_FALSE(cloudSeriesCovers(series, first - Duration::seconds(1)));
  EXPECT_FALSE(cloudSeriesCovers(series, first + Duration::hours(3) + Duration::seconds(1)));
  // One second outside the range gives no sample at all, not the value of the nearest end.
  EXPECT_FALSE(cloudValuesAt(series, first - Duration::seconds(1)));
  EXPECT_FALSE(cloudValuesAt(series, first + Duration::hours(3) + Duration::seconds(1)));
  EXPECT_FALSE(cloudSeriesCovers(CloudCellSeries{}, first));
  EXPECT_FALSE(cloudValuesAt(CloudCellSeries{}, first));

  // One hour only: its values, f never reaching a neighbour.
  const CloudCellSeries single = seriesFrom(first, 1);
  EXPECT_EQ(cloudValuesAt(single, first)->cover.at(CloudBand::low), 40);
}

TEST(CloudSeriesCacheTest, ValuesCountWholeHoursFromTheFirstTime) {
  // The later times are not read: an uneven list still samples by the hour.
  const DateTime first = DateTime::utc(2024, 6, 1, 0);
  CloudCellSeries series;
  series.times = {first, first + Duration::minutes(10), first + Duration::hours(2)};
  series.cover[CloudBand::low] = {0, 60, 100};
  // Half an hour is position 0.5 between 0 and 60, which gives 30; 90 minutes is position 1.5
  // between 60 and 100, which gives 80. Using the listed times instead, the first would be about
  // 67, between the entries at 10 and 120 minutes.
  EXPECT_NEAR(cloudValuesAt(series, first + Duration::minutes(30))->cover.at(CloudBand::low), 30, 1e-9);
  EXPECT_NEAR(cloudValuesAt(series, first + Duration::minutes(90))->cover.at(CloudBand::low), 80, 1e-9);

  // Times near both ends of the calendar: their span exceeds a 64-bit count
  // of microseconds, and the last value still comes back.
  CloudCellSeries far;
  // 400000 years are about 1.26e19 microseconds, more than the 9.22e18 that a signed 64-bit number
  // holds.
  far.times = {*DateTime::tryParse("-200000-01-01T00:00Z"), *DateTime::tryParse("200000-01-01T00:00Z")};
  far.cover[CloudBand::low] = {1, 2};
  EXPECT_EQ(cloudValuesAt(far, far.times.back())->cover.at(CloudBand::low), 2);
}

TEST(CloudSeriesCacheTest, TrimRemovesTheOldestAboveTheLimit) {
  CloudSeriesCache cache;
  const DateTime base = DateTime::utc(2024, 6, 1);
  // Store times start one second after the base, which leaves the base itself free for an entry
  // older than all of these.
  for (int i = 0; i < 20000; ++i) {
    cache.store("m", "2024-06-01", {i, 0, 0.25}, CloudCellSeries{}, base + Duration::seconds(i + 1));
  }
  cache.trimCloudSeriesCache();
  EXPECT_EQ(cache.size(), 20000u) << "at the limit nothing goes";
  // Added last but with the earliest store time, so its removal shows that trimming goes by store
  // time and not by order of insertion.
  cache.store("m", "2024-06-01", {-1, 0, 0.25}, CloudCellSeries{}, base);
  cache.trimCloudSeriesCache();
  EXPECT_EQ(cache.size(), 20000u);
  EXPECT_FALSE(cache.contains("m|2024-06-01|-1:0@0.25")) << "the single oldest went";
  // The next oldest entry stays: trimming stops as soon as the limit is met.
  EXPECT_TRUE(cache.contains("m|2024-06-01|0:0@0.25"));
}

}  // namespace
}  // namespace orvane::weather
