/*
 * Checks how forecast hours are turned into an observing window for the night. Tests on single
 * hours split the list into runs, a run is picked for the current time, and the window around it
 * collects twilight crossings, cloud verdict, Moon, confidence and a summary for each weather
 * model. The HourRunsTest cases cover those building blocks, the ClearSkyWindowTest cases the
 * assembled result. An hour stands for the 30 minutes on either side of it, which is why spans
 * start and end at half past.
 */
#include "weather/forecast/core/clear_sky_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "weather/forecast/core/forecast_hour_fixtures.h"
#include "weather/forecast/core/hour_runs.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::at;
using testing::forecastOf;
using testing::hourAt;

// An evening from 18:00: Sun 10° down to below −18° at 23:00–02:00, up again by 06:00.
const std::vector<double> kNightSun = {10, 2, -6, -12, -16, -22, -25, -25, -22, -16, -10, -4, 3};

// Darkness limits are strict and cloud limits inclusive: the Sun at exactly −6° is not yet below
// civil twilight, while 30 % cloud still passes the 30 % test. NaN fails every test, so an hour
// with missing values never counts as dark or clear.
TEST(HourRunsTest, HourTestsAtTheirLimitsAndForMissingValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double sun;
    double cloud;
    bool horizon, civil, nautical, astronomical, at30, at65;
  } cases[] = {
      {0, 30, false, false, false, false, true, true},
      {-0.1, 30.1, true, false, false, false, false, true},
      {-6, 65, true, false, false, false, false, true},
      {-6.1, 65.1, true, true, false, false, false, false},
      {-12, 0, true, true, false, false, true, true},
      {-12.1, 0, true, true, true, false, true, true},
      {-18, 0, true, true, true, false, true, true},
      {-18.1, 0, true, true, true, true, true, true},
      {nan, nan, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const ForecastHour hour = hourAt(20, c.sun, c.cloud);
    SCOPED_TRACE("sun " + std::to_string(c.sun) + " cloud " + std::to_string(c.cloud));
    EXPECT_EQ(sunBelowHorizon(hour), c.horizon);
    EXPECT_EQ(sunBelowCivil(hour), c.civil);
    EXPECT_EQ(sunBelowNautical(hour), c.nautical);
    EXPECT_EQ(sunBelowAstronomical(hour), c.astronomical);
    EXPECT_EQ(cloudAtMost30(hour), c.at30);
    EXPECT_EQ(cloudAtMost65(hour), c.at65);
  }
  ForecastHour hour = hourAt(20, 0);
  // No entry for the model counts as not clear, the same as a missing total cloud value.
  EXPECT_FALSE(modelCloudAtMost30(hour, "gfs_seamless"));
  EXPECT_FALSE(modelCloudAtMost65(hour, "gfs_seamless"));
  hour.modelClouds["gfs_seamless"].total = 30;
  hour.modelClouds["icon_seamless"].total = 65;
  EXPECT_TRUE(modelCloudAtMost30(hour, "gfs_seamless"));
  EXPECT_FALSE(modelCloudAtMost30(hour, "icon_seamless"));
  EXPECT_TRUE(modelCloudAtMost65(hour, "icon_seamless"));
  hour.moonAltitude = 0;
  // Exactly on the horizon is not up, matching the strict comparison used for the Sun.
  EXPECT_FALSE(isMoonUp(hour));
  hour.moonAltitude = 0.1;
  EXPECT_TRUE(isMoonUp(hour));
}

TEST(HourRunsTest, RunsSpansAndTheNightRunPick) {
  const PointForecast forecast = forecastOf(18, {1, -1, -2, 3, -1, 4, -1});
  const auto runs = splitIntoRuns(forecast.hours, sunBelowHorizon);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].size(), 2u);
  // The run holds 19:00 and 20:00, so its span is 18:30 to 20:30, or 120 minutes. A single hour
  // gives 60.
  EXPECT_EQ(windowSpanOfRun(runs[0]), (ClearWindowSpan{at(18, 30), at(20, 30)}));
  EXPECT_EQ(spanMinutes(windowSpanOfRun(runs[1])), 60);
  // A fold step: it takes the best length so far and returns the larger of that and this run's
  // span, so 150 survives a run of 120.
  EXPECT_EQ(longerWindowMinutes(0, runs[0]), 120);
  EXPECT_EQ(longerWindowMinutes(150, runs[0]), 150);
  // The earlier of the two single-hour runs is the longest span.
  EXPECT_EQ(longestSpan({runs[1], runs[2]})->start, at(21, 30));
  EXPECT_FALSE(longestSpan({}).has_value());
  EXPECT_TRUE(splitIntoRuns(forecast.hours, [](const ForecastHour&) { return false; }).empty());

  // The result points into the list passed in, so that list must stay alive and unchanged while it
  // is used.
  EXPECT_EQ(pickNightRun(runs, at(20)), &runs[0]);      // inside the first run: it has not ended
  // A run ends at its last hour, not at the end of its span: at 20:01 the first run is over
  // although its span lasts until 20:30.
  EXPECT_EQ(pickNightRun(runs, at(20, 1)), &runs[1]);   // just after it
  EXPECT_EQ(pickNightRun(runs, at(24, 1)), nullptr);    // after every run
}

TEST(HourRunsTest, WindowEndsAreIncludedAndTimeGapsKeepARun) {
  const ForecastHour hour = hourAt(20, -20);
  EXPECT_TRUE(isWithinWindow(hour, at(20), at(20)));
  EXPECT_TRUE(isWithinWindow(hour, at(19), at(20)));
  EXPECT_FALSE(isWithinWindow(hour, at(20, 1), at(22)));
  EXPECT_FALSE(isWithinWindow(hour, at(18), at(19, 59)));

  // Three passing hours with a three-hour hole between the first two: one run.
  std::vector<ForecastHour> hours{hourAt(20, -20), hourAt(23, -20), hourAt(24, -20), hourAt(25, 5)};
  // Runs follow the order of the list and not the clock, so missing hours do not break one.
  const auto runs = splitIntoRuns(hours, sunBelowHorizon);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].size(), 3u);
  // From 19:30 to 24:30; the hole counts towards the length.
  EXPECT_EQ(spanMinutes(windowSpanOfRun(runs[0])), 300);

  // Equal first hours: the run found first.
  const std::vector<HourRun> twins{{hourAt(21, -20)}, {hourAt(21, -20), hourAt(22, -20)}};
  EXPECT_EQ(pickNightRun(twins, at(20)), &twins[0]);
  // A run listed later but starting earlier wins.
  const std::vector<HourRun> unordered{{hourAt(23, -20)}, {hourAt(21, -20)}};
  EXPECT_EQ(pickNightRun(unordered, at(20)), &unordered[1]);
  EXPECT_EQ(modelCloudOf(hour, "gfs_seamless"), std::nullopt);
}

TEST(HourRunsTest, SunCrossingsInterpolateWithinTheWindowOnly) {
  const PointForecast forecast = forecastOf(18, {2, -6, -8, -2, 0});
  // From 2° at 18:00 to −6° at 19:00 zero is reached after 2/8 of the hour, at 18:15. The rise
  // reaches 0° exactly at 22:00, the last hour, and still counts.
  EXPECT_EQ(sunCrossingTime(forecast.hours, at(18), at(22), true), at(18, 15));
  EXPECT_EQ(sunCrossingTime(forecast.hours, at(18), at(22), false), at(22));
  // The rise's later hour lies outside the window: not found.
  EXPECT_FALSE(sunCrossingTime(forecast.hours, at(18), at(21), false).has_value());
  const PointForecast edge = forecastOf(18, {0, -2});
  // A Sun standing at exactly 0° before it sinks counts as a crossing at that hour.
  EXPECT_EQ(sunCrossingTime(edge.hours, at(18), at(19), true), at(18));
}

TEST(HourRunsTest, MoonFoldKeepsTheBrightestPhaseWhileUp) {
  ForecastHour below = hourAt(22, -20);
  below.moonIllumination = 1.0;
  ForecastHour up = hourAt(23, -20);
  up.moonAltitude = 5;
  up.moonIllumination = 0.4;
  // A full Moon below the horizon adds nothing, so the fold keeps its starting value.
  EXPECT_EQ(moonIlluminationWhileUp(0, below), 0);
  EXPECT_EQ(moonIlluminationWhileUp(0, up), 0.4);
  EXPECT_EQ(moonIlluminationWhileUp(0.6, up), 0.6);
}

TEST(ClearSkyWindowTest, NeedsFourHours) {
  EXPECT_FALSE(buildWeatherWindow(forecastOf(22, {-20, -20, -20}).hours, at(0)).has_value());
  EXPECT_TRUE(buildWeatherWindow(forecastOf(22, {-20, -20, -20, -20}).hours, at(0)).has_value());
}

// The range runs from 3 hours before the first dark hour to 2 hours after the last: 23:00 − 3 h is
// 20:00 and 02:00 + 2 h is 04:00, nine hours in all.
TEST(ClearSkyWindowTest, AstronomicalNightWithItsRangeAndTwilightCrossings) {
  const auto window = buildWeatherWindow(forecastOf(18, kNightSun).hours, at(12));
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->darkStart, at(23));
  EXPECT_EQ(window->darkEnd, at(26));
  EXPECT_EQ(window->start, at(20));
  EXPECT_EQ(window->end, at(28));
  EXPECT_EQ(window->hours.size(), 9u);
  // Sunset lies before the range start, so none is found in it; nor the
  // sunrise, which is after darkEnd + 2 h.
  EXPECT_FALSE(window->sunset.has_value());
  EXPECT_FALSE(window->sunrise.has_value());
  EXPECT_EQ(window->verdict, Verdict::good);
  // The clear span is built from the four dark hours alone, although the range around them is
  // wider.
  EXPECT_EQ(window->clearWindow, (ClearWindowSpan{at(22, 30), at(26, 30)}));
}

TEST(ClearSkyWindowTest, FallsBackThroughTheDarknessLimitsAndSkipsEndedNights) {
  struct Case {
    std::vector<double> sun;
    int darkStart;
    int darkEnd;
  } cases[] = {
      {{5, -8, -14, -14, -8, 5}, 20, 21},  // nautical
      {{5, -3, -8, -8, -3, 5}, 20, 21},    // civil
      {{5, -3, -4, -4, -3, 5}, 19, 22},    // below the horizon
  };
  for (const Case& c : cases) {
    const auto window = buildWeatherWindow(forecastOf(18, c.sun).hours, at(12));
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->darkStart, at(c.darkStart));
    EXPECT_EQ(window->darkEnd, at(c.darkEnd));
  }
  // With the Sun up throughout there is no run at any limit, hence no window.
  EXPECT_FALSE(buildWeatherWindow(forecastOf(18, {5, 6, 7, 8}).hours, at(12)).has_value());

  // Two nights: after the first one's astronomical darkness the second is taken.
  std::vector<double> twoNights = kNightSun;
  // kNightSun has 13 hours; 11 daylight hours fill it up to 24, so the second night repeats the
  // first exactly one day later.
  for (int h = 0; h < 11; ++h) twoNights.push_back(10);
  twoNights.insert(twoNights.end(), kNightSun.begin(), kNightSun.end());
  // One minute after the last astronomically dark hour. The hour at 27:00 is still at −16°, but
  // the fallback limits are not tried while a later night has astronomical darkness.
  const auto next = buildWeatherWindow(forecastOf(18, twoNights).hours, at(26, 1));
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->darkStart, at(23 + 24));
}

TEST(ClearSkyWindowTest, SunsetAndSunriseInterpolatedNearTheDarkRun) {
  // Sunset 18:15 (2 → −6), astronomical night 21:00–22:00, sunrise 23:30.
  const auto window = buildWeatherWindow(forecastOf(18, {2, -6, -15, -20, -20, -2, 2}).hours, at(12));
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->darkStart, at(21));
  EXPECT_EQ(window->sunset, at(18, 15));
  EXPECT_EQ(window->sunrise, at(23, 30));
  // A crossing past darkEnd + 2 h is not looked for.
  EXPECT_FALSE(buildWeatherWindow(forecastOf(18, {2, -6, -15, -20, -20, -12, -2, 2}).hours, at(12))->sunrise);
}

TEST(ClearSkyWindowTest, VerdictFromTheClearAndPartlyClearRuns) {
  const std::vector<double> dark(8, -20);
  struct Case {
    std::vector<double> cloud;
    Verdict verdict;
    std::optional<ClearWindowSpan> span;
  } cases[] = {
      // Two clear runs of 2 hours: the earlier one is the span.
      {{10, 10, 80, 80, 10, 10, 80, 80}, Verdict::good, ClearWindowSpan{at(17, 30), at(19, 30)}},
      // One clear hour (60 min) is not good; 50 % for two hours makes it fair.
      {{10, 80, 50, 50, 80, 80, 80, 80}, Verdict::fair, ClearWindowSpan{at(17, 30), at(18, 30)}},
      {{30, 65, 80, 80, 80, 80, 80, 80}, Verdict::fair, ClearWindowSpan{at(17, 30), at(18, 30)}},
      {{31, 80, 66, 80, 80, 80, 80, 80}, Verdict::poor, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto window = buildWeatherWindow(forecastOf(18, dark, c.cloud).hours, at(12));
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->verdict, c.verdict);
    EXPECT_EQ(window->clearWindow, c.span);
  }
}

TEST(ClearSkyWindowTest, MoonAndConfidenceOverTheDarkRun) {
  PointForecast forecast = forecastOf(18, {-20, -20, -20, -20, 5});
  for (auto& hour : forecast.hours) hour.moonIllumination = 0.9;
  auto window = buildWeatherWindow(forecast.hours, at(12));
  EXPECT_FALSE(window->moonUp);
  // The illumination is 0.9 in all hours, but the Moon is not up in any, so it contributes
  // nothing.
  EXPECT_EQ(window->moonIllumination, 0);
  // Without any cloud spread there is no mean to judge, and the confidence falls back to medium.
  EXPECT_EQ(window->confidence, Confidence::medium);
  EXPECT_FALSE(window->cloudSpreadMean.has_value());
  EXPECT_TRUE(window->modelWindows.empty());

  forecast.hours[1].moonAltitude = 3;
  forecast.hours[1].moonIllumination = 0.5;
  forecast.hours[4].moonAltitude = 30;  // not dark: not counted
  window = buildWeatherWindow(forecast.hours, at(12));
  EXPECT_TRUE(window->moonUp);
  // Just one dark hour has the Moon up, so its 0.5 counts and the 0.9 of the other hours does not.
  EXPECT_EQ(window->moonIllumination, 0.5);

  struct Case {
    std::vector<std::optional<double>> spreads;
    Confidence confidence;
  } cases[] = {
      {{14.9, std::nullopt}, Confidence::high},
      {{15, 15}, Confidence::medium},
      {{30, 39.8}, Confidence::medium},
      {{35, 35}, Confidence::low},
      {{std::numeric_limits<double>::quiet_NaN()}, Confidence::low},
  };
  for (const Case& c : cases) {
    // Clears all hours first, as a case may set fewer spreads than the one before it.
    for (auto& hour : forecast.hours) hour.cloudSpread.reset();
    for (std::size_t i = 0; i < c.spreads.size(); ++i) forecast.hours[i].cloudSpread = c.spreads[i];
    EXPECT_EQ(buildWeatherWindow(forecast.hours, at(12))->confidence, c.confidence);
  }
}

TEST(ClearSkyWindowTest, ModelSummariesInFixedOrderWithDifferenceAndVerdict) {
  PointForecast forecast = forecastOf(18, {-20, -20, -20, -20, -20}, {10, 10, 10, 50, 50});
  const double ecmwf[] = {20, 25, 60, 70, 90};
  const double gfs[] = {10, 10, 70, 70, 70};
  for (std::size_t i = 0; i < forecast.hours.size(); ++i) {
    forecast.hours[i].modelClouds["ecmwf_ifs025"].total = ecmwf[i];
    // The second model covers only the first three hours, so its mean and its difference must be
    // taken over those hours alone.
    if (i < 3) forecast.hours[i].modelClouds["gfs_seamless"].total = gfs[i];
  }
  const auto window = buildWeatherWindow(forecast.hours, at(12));
  // ecmwf_ifs025 is filled in first for each hour, yet gfs_seamless is listed first: the order is
  // fixed and does not depend on the data.
  ASSERT_EQ(window->modelWindows.size(), 2u);
  const ModelWindowSummary& g = window->modelWindows[0];
  const ModelWindowSummary& e = window->modelWindows[1];
  EXPECT_EQ(g.modelId, "gfs_seamless");
  EXPECT_EQ(e.modelId, "ecmwf_ifs025");
  EXPECT_EQ(g.verdict, Verdict::good);
  EXPECT_EQ(g.bestRunMinutes, 120);
  EXPECT_EQ(g.runStart, at(17, 30));
  EXPECT_EQ(g.runEnd, at(19, 30));
  EXPECT_DOUBLE_EQ(g.meanValue, 30);
  // Against the forecast's own cloud of 10 % the three hours differ by 0, 0 and 60, which makes a
  // mean of 20.
  EXPECT_DOUBLE_EQ(*g.meanDifference, 20);
  EXPECT_TRUE(agreesWithBestMatch(ModelWindowSummary{.meanDifference = 5}));
  EXPECT_FALSE(agreesWithBestMatch(ModelWindowSummary{.meanDifference = 5.01}));
  // Without a difference there is nothing to compare, and that does not count as agreement.
  EXPECT_FALSE(agreesWithBestMatch(ModelWindowSummary{}));
  EXPECT_EQ(e.verdict, Verdict::good);
  EXPECT_EQ(e.bestRunMinutes, 120);
  // All five hours count here: (20 + 25 + 60 + 70 + 90) / 5 = 53.
  EXPECT_DOUBLE_EQ(e.meanValue, 53);

  // All above 65: poor without a run.
  const auto poor = summariseModelWindow(forecast.hours, "icon_seamless");
  EXPECT_FALSE(poor.has_value());
  for (auto& hour : forecast.hours) hour.modelClouds["icon_seamless"].total = 66;
  const auto icon = summariseModelWindow(forecast.hours, "icon_seamless");
  EXPECT_EQ(icon->verdict, Verdict::poor);
  EXPECT_EQ(icon->bestRunMinutes, 0);
  EXPECT_FALSE(icon->runStart.has_value());
  // Fair: a 65 % run of 2 hours without a clear one.
  for (auto& hour : forecast.hours) hour.modelClouds["icon_seamless"].total = 65;
  // 65 passes the partly clear limit but no hour is at or below 30, so the result cannot be good.
  EXPECT_EQ(summariseModelWindow(forecast.hours, "icon_seamless")->verdict, Verdict::fair);
}

}  // namespace
}  // namespace orvane::weather
