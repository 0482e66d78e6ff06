/*
 * Checks how forecasts are lined up with the hours of a plan for the charts, and how the key of a
 * fetch is built from place and dates. In comparison mode there is one series per model, each as
 * long as the plan, with empty places where a model has no hour. Otherwise a single unnamed series
 * carries the plan's own hours.
 */
#include "weather/range_planner/core/range_chart_series.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using base::DateTime;

// The cloud value doubles as a marker: a distinct number per hour shows which source hour landed
// in which column.
ForecastHour hourAt(int day, int hour, double cloud = 0) {
  ForecastHour h;
  h.localTime = DateTime::local(2026, 6, day, hour);
  h.cloudTotal = cloud;
  return h;
}

std::vector<ForecastHour> planHours() { return {hourAt(15, 21), hourAt(15, 22), hourAt(15, 23), hourAt(16, 0)}; }

// Keeps a missing hour apart from an hour with zero cloud, which a plain number could not do.
std::vector<std::optional<double>> cloudsOf(const std::vector<std::optional<ForecastHour>>& hours) {
  std::vector<std::optional<double>> out;
  for (const auto& h : hours) out.push_back(h ? std::optional<double>(h->cloudTotal) : std::nullopt);
  return out;
}

TEST(RangeChartSeriesTest, ThreeModelsWithGapsAreAlignedToThePlanHours) {
  ModelHourSeriesSources sources;
  sources.compare = true;
  // GFS has every hour and a repeated 22:00 (the later one wins); ICON lacks
  // 22:00 and 00:00 and has an hour outside the plan; ECMWF has no forecast.
  sources.modelForecasts["gfs_seamless"].hours = {hourAt(15, 21, 1), hourAt(15, 22, 2), hourAt(15, 22, 3),
                                                    hourAt(15, 23, 4), hourAt(16, 0, 5)};
  sources.modelForecasts["icon_seamless"].hours = {hourAt(15, 20, 9), hourAt(15, 21, 6), hourAt(15, 23, 7)};
  auto set = std::make_shared<PressureProfileSet>();
  // Only ICON gets a profile, so the checks at the end show that profiles are assigned by model
  // name and that the others stay null.
  sources.overheadProfiles["icon_seamless"] = set;
  const auto series = buildModelHourSeries(planHours(), sources);
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[0].model, "gfs_seamless");
  EXPECT_EQ(series[1].model, "icon_seamless");
  EXPECT_EQ(series[2].model, "ecmwf_ifs025");
  using V = std::vector<std::optional<double>>;
  EXPECT_EQ(cloudsOf(series[0].hours), (V{1, 3, 4, 5}));
  EXPECT_EQ(cloudsOf(series[1].hours), (V{6, std::nullopt, 7, std::nullopt}));
  EXPECT_EQ(cloudsOf(series[2].hours), V(4));  // no forecast yet: the plan's columns, all empty
  EXPECT_EQ(series[0].overheadProfile, nullptr);
  EXPECT_EQ(series[1].overheadProfile, set);
}

TEST(RangeChartSeriesTest, SingleModeHasOneSeriesOfThePlanHours) {
  ModelHourSeriesSources sources;
  sources.overheadProfile = std::make_shared<PressureProfileSet>();
  // A model forecast is present on purpose; with comparison off it must not produce a series of
  // its own.
  sources.modelForecasts["gfs_seamless"].hours = {hourAt(15, 21, 50)};
  const auto series = buildModelHourSeries(planHours(), sources);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_FALSE(series[0].model);
  EXPECT_EQ(series[0].hours.size(), 4u);
  EXPECT_EQ(series[0].overheadProfile, sources.overheadProfile);
}

TEST(RangeChartSeriesTest, TheFetchDatesEndWithTheDateOfTheLastHour) {
  struct Case {
    DateTime start, end;
    const char* key;
  };
  // The end is exclusive. A window ending at 00:00 has 23:00 as its last hour and stays on one
  // date, while ten minutes more bring in the 00:00 hour and so the next date.
  const Case cases[] = {
      {DateTime::local(2026, 6, 15, 21), DateTime::local(2026, 6, 16, 0), "47.4000,8.5000|2026-06-15|2026-06-15"},
      {DateTime::local(2026, 6, 15, 21), DateTime::local(2026, 6, 16, 0, 10), "47.4000,8.5000|2026-06-15|2026-06-16"},
      {DateTime::local(2026, 6, 15, 18), DateTime::local(2026, 6, 15, 22), "47.4000,8.5000|2026-06-15|2026-06-15"},
  };
  for (const Case& c : cases) EXPECT_EQ(rangeFetchKey(47.4, 8.5, rangeFetchDates(c.start, c.end)), c.key);
  // The key rounds coordinates to four decimals, so places that differ by less can share one.
  EXPECT_EQ(rangeFetchKey(-33.86789, 151.2, rangeFetchDates(cases[0].start, cases[0].end)),
            "-33.8679,151.2000|2026-06-15|2026-06-15");
}

}  // namespace
}  // namespace orvane::weather
