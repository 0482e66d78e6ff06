/*
 * Checks the judgement of an observing window: which forecast hours belong to it, which target it
 * suits, its statistics, verdict, confidence, summary and the separate verdict per model. The
 * tests build a night of harmless hours, change only the fields under test and evaluate the plan
 * over exactly those hours. Limits are probed with values on both sides, which also pins down
 * whether the limit itself counts. A change to a threshold or to the order of the rules should
 * therefore show up as a named case.
 */
#include "weather/range_planner/core/weather_range_plan.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane::weather {
namespace {

using base::DateTime;

// A clear, calm, dark night hour with the Moon down.
ForecastHour clearHour(int day, int hour) {
  // Nothing here may score against the window: the dew point is 10 degrees below the temperature,
  // the Sun is far below −18 and the Moon is down. Fields not set keep their defaults, and the
  // statistics and verdict tests rely on those counting as no cloud and no data.
  ForecastHour h;
  h.localTime = DateTime::local(2026, 6, day, hour);
  h.time = h.localTime;
  h.sunAltitude = -30;
  h.moonAltitude = -10;
  h.temperature = 15;
  h.dewPoint = 5;
  h.windSpeed = 5;
  return h;
}

PointForecast forecastOf(std::vector<ForecastHour> hours) {
  PointForecast f;
  f.hours = std::move(hours);
  return f;
}

// n hours from 20:00 on, each changed by `edit` (given its index).
std::vector<ForecastHour> nightHours(int n, const std::function<void(ForecastHour&, int)>& edit = {}) {
  std::vector<ForecastHour> hours;
  for (int i = 0; i < n; ++i) {
    // Hours past midnight roll into the next day: index 3 is 23:00 on the 15th, index 4 is 15 +
    // 24/24 = 16 at 00:00.
    ForecastHour h = clearHour(15 + (20 + i) / 24, (20 + i) % 24);
    // The edit runs after the defaults are in place, so it can override or clear whichever field
    // it likes.
    if (edit) edit(h, i);
    hours.push_back(h);
  }
  return hours;
}

WeatherRangePlan planOf(const std::vector<ForecastHour>& hours, WeatherRangeTarget target = WeatherRangeTarget::sun) {
  // The window's end is exclusive, so an hour is added to the last start time; otherwise the last
  // hour would drop out of the statistics. The list must not be empty, as its first and last hours
  // set the window.
  const auto plan = evaluateRangePlan(forecastOf(hours), hours.front().localTime,
                                         hours.back().localTime + base::Duration::hours(1), target);
  EXPECT_TRUE(plan);
  return *plan;
}

TEST(WeatherRangePlanTest, TheWindowTakesTheHoursFromTheStartsHourToBeforeTheEndsNextHour) {
  std::vector<ForecastHour> day;
  for (int h = 0; h < 24; ++h) day.push_back(clearHour(15, h));
  const PointForecast forecast = forecastOf(day);
  struct Case {
    DateTime start, end;
    int firstHour, lastHour;
  };
  // The start is rounded down and the end is rounded up to whole hours. Ending at 22:00 the last
  // hour is 21, while a single minute more brings in the hour of 22.
  const Case cases[] = {
      {DateTime::local(2026, 6, 15, 18, 45), DateTime::local(2026, 6, 15, 22), 18, 21},
      {DateTime::local(2026, 6, 15, 18, 45), DateTime::local(2026, 6, 15, 22, 1), 18, 22},
      {DateTime::local(2026, 6, 15, 18, 45), DateTime::local(2026, 6, 15, 22, 30), 18, 22},
      {DateTime::local(2026, 6, 15, 18), DateTime::local(2026, 6, 15, 19), 18, 18},
  };
  for (const Case& c : cases) {
    const auto plan = evaluateRangePlan(forecast, c.start, c.end, WeatherRangeTarget::sun);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->hours->front().localTime.hour(), c.firstHour);
    EXPECT_EQ(plan->hours->back().localTime.hour(), c.lastHour);
    // Only the choice of hours is rounded; the plan itself keeps the exact start and end it was
    // given.
    EXPECT_TRUE(plan->start.isAtSameMomentAs(c.start));
    EXPECT_TRUE(plan->end.isAtSameMomentAs(c.end));
  }
  // A window that no forecast hour falls into gives no plan at all instead of one with empty
  // statistics. The same holds for a forecast without hours.
  EXPECT_FALSE(evaluateRangePlan(forecast, DateTime::local(2026, 6, 17, 1), DateTime::local(2026, 6, 17, 3),
                                    WeatherRangeTarget::sun));
  EXPECT_FALSE(evaluateRangePlan(PointForecast{}, DateTime::local(2026, 6, 15, 1), DateTime::local(2026, 6, 15, 3),
                                    WeatherRangeTarget::sun));
}

TEST(WeatherRangePlanTest, HoursAreFlooredAndCeiledOnTheWallClock) {
  EXPECT_TRUE(floorToHour(DateTime::local(2026, 6, 15, 18, 45, 30)).isAtSameMomentAs(DateTime::local(2026, 6, 15, 18)));
  EXPECT_TRUE(ceilToHour(DateTime::local(2026, 6, 15, 18)).isAtSameMomentAs(DateTime::local(2026, 6, 15, 18)));
  // One second past the hour already rounds up, while a time exactly on the hour stays where it
  // is. Rounding up from 23:10 moves on to the next date.
  EXPECT_TRUE(ceilToHour(DateTime::local(2026, 6, 15, 18, 0, 1)).isAtSameMomentAs(DateTime::local(2026, 6, 15, 19)));
  EXPECT_TRUE(ceilToHour(DateTime::local(2026, 6, 15, 23, 10)).isAtSameMomentAs(DateTime::local(2026, 6, 16, 0)));
}

TEST(WeatherRangePlanTest, TheTargetIsInferredFromSunMoonAndDarkShares) {
  struct Case {
    const char* name;
    std::function<void(ForecastHour&, int)> edit;  // over 20 hours
    WeatherRangeTarget expected;
  };
  // With 20 hours each hour is a share of 0.05, so one hour more or less steps across a limit. The
  // Sun is asked first, then the Moon, and the Milky Way is what remains when neither qualifies.
  const Case cases[] = {
      // 8 of 20 (0.40) with the Sun above -6 gives the Sun whatever the Moon does.
      {"sun share 0.40", [](ForecastHour& h, int i) { h.sunAltitude = i < 8 ? -5.9 : -30; h.moonAltitude = 20;
                                                      h.moonIllumination = 1; }, WeatherRangeTarget::sun},
      {"sun share 0.35", [](ForecastHour& h, int i) { h.sunAltitude = i < 7 ? 2 : -30; }, WeatherRangeTarget::sun},
      {"sun share 0.30", [](ForecastHour& h, int i) { h.sunAltitude = i < 6 ? 2 : -30; }, WeatherRangeTarget::milkyWay},
      {"sun at -6 is not up", [](ForecastHour& h, int) { h.sunAltitude = -6; }, WeatherRangeTarget::milkyWay},
      // Dark, Moon up in 30 % at 0.9: Milky Way; up in 35 %: Moon.
      {"bright moon up 0.30", [](ForecastHour& h, int i) { h.moonAltitude = i < 6 ? 10 : -5; h.moonIllumination = 0.9; },
       WeatherRangeTarget::milkyWay},
      {"bright moon up 0.35", [](ForecastHour& h, int i) { h.moonAltitude = i < 7 ? 10 : -5; h.moonIllumination = 0.9; },
       WeatherRangeTarget::moon},
      // A brightness of 0.35 counts, 0.34 does not.
      {"moon brightness 0.35", [](ForecastHour& h, int i) { h.moonAltitude = i < 7 ? 10 : -5; h.moonIllumination = 0.35; },
       WeatherRangeTarget::moon},
      {"moon brightness 0.34", [](ForecastHour& h, int i) { h.moonAltitude = i < 7 ? 10 : -5; h.moonIllumination = 0.34; },
       WeatherRangeTarget::milkyWay},
      // The brightness counts whether the Moon is up or not.
      {"bright while down", [](ForecastHour& h, int i) { h.moonAltitude = i < 7 ? 10 : -5;
                                                         h.moonIllumination = i < 7 ? 0.1 : 0.9; },
       WeatherRangeTarget::moon},
      // Mostly twilight (dark share below 0.45): a Moon up in 25 % is enough.
      {"twilight moon 0.25", [](ForecastHour& h, int i) { h.sunAltitude = i < 12 ? -10 : -30;
                                                          h.moonAltitude = i < 5 ? 10 : -5; },
       WeatherRangeTarget::moon},
      {"twilight moon 0.20", [](ForecastHour& h, int i) { h.sunAltitude = i < 12 ? -10 : -30;
                                                          h.moonAltitude = i < 4 ? 10 : -5; },
       WeatherRangeTarget::milkyWay},
      // Dark share exactly 0.45 is no longer "below".
      {"dark share 0.45", [](ForecastHour& h, int i) { h.sunAltitude = i < 11 ? -10 : -30;
                                                       h.moonAltitude = i < 5 ? 10 : -5; },
       WeatherRangeTarget::milkyWay},
      {"moon at 0 is not up", [](ForecastHour& h, int) { h.sunAltitude = -10; h.moonAltitude = 0; },
       WeatherRangeTarget::milkyWay},
  };
  for (const Case& c : cases) {
    // The choice is checked directly and again through the whole plan, so a plan that skipped the
    // inference or passed it other hours would be noticed.
    EXPECT_EQ(resolveAutoTarget(nightHours(20, c.edit)), c.expected) << c.name;
    EXPECT_EQ(planOf(nightHours(20, c.edit), WeatherRangeTarget::automatic).target, c.expected) << c.name;
  }
  // A chosen target is kept.
  EXPECT_EQ(planOf(nightHours(4), WeatherRangeTarget::moon).target, WeatherRangeTarget::moon);
}

TEST(WeatherRangePlanTest, TheStatisticsFollowTheirFields) {
  // Each field has its own pattern over the four hours, so a statistic that read the wrong field
  // would give another number. Total cloud runs 10, 20, 30, 40 with mean 25, low cloud 0, 4, 8, 12
  // with mean 6, and high cloud 0, 2, 4, 6 with mean 3.
  const auto hours = nightHours(4, [](ForecastHour& h, int i) {
    h.cloudTotal = 10.0 * (i + 1);
    h.cloudLow = 4.0 * i;
    h.cloudMid = 8;
    h.cloudHigh = 2.0 * i;
    h.precipitationProbability = i == 2 ? std::optional<double>(12) : std::nullopt;
    // The first hour has no wind. The mean is taken over 3, 6 and 9 and gives 6; counting the gap
    // as zero would give 4.5.
    h.windSpeed = i == 0 ? std::nullopt : std::optional<double>(3.0 * i);
    h.windGusts = i == 1 ? std::optional<double>(17) : std::nullopt;
    h.visibilityKm = i == 3 ? std::optional<double>(24) : (i == 1 ? std::optional<double>(30) : std::nullopt);
    h.aerosolOpticalDepth = i < 2 ? std::optional<double>(0.1 * (i + 1)) : std::nullopt;
    h.pm2_5 = i == 2 ? std::optional<double>(7) : std::nullopt;
    h.sunAltitude = i < 1 ? -10 : -20;
    h.moonAltitude = i == 3 ? -1 : 5;
    // The three hours with the Moon up have 0.2, 0.3 and 0.4, so the largest wash is 0.4.
    h.moonIllumination = i == 3 ? 0.9 : 0.2 + 0.1 * i;
  });
  const WeatherRangePlan plan = planOf(hours);
  EXPECT_DOUBLE_EQ(plan.meanCloudCover, 25);
  EXPECT_DOUBLE_EQ(plan.maxCloudCover, 40);
  EXPECT_DOUBLE_EQ(plan.meanLowCloud, 6);
  EXPECT_DOUBLE_EQ(plan.meanMidCloud, 8);
  EXPECT_DOUBLE_EQ(plan.meanHighCloud, 3);
  EXPECT_DOUBLE_EQ(plan.maxPrecipitationProbability, 12);
  EXPECT_DOUBLE_EQ(plan.meanWind, 6);  // of the three present
  EXPECT_DOUBLE_EQ(plan.maxGust, 17);
  EXPECT_EQ(plan.minVisibilityKm, 24);
  EXPECT_NEAR(*plan.meanAerosolOpticalDepth, 0.15, 1e-12);
  EXPECT_EQ(plan.maxPm25, 7);
  EXPECT_NEAR(plan.maxMoonWash, 0.4, 1e-12);  // the 0.9 hour has the Moon down
  // Three of the four hours have the Sun at −20; the one at −10 is twilight and does not count as
  // dark.
  EXPECT_DOUBLE_EQ(plan.darkFraction, 0.75);
  EXPECT_FALSE(plan.dewRisk);

  // Without data, wind, gust and rain chance fall back to 0, while visibility, aerosol and PM2.5
  // stay empty, so that nothing measured can be told from a real value.
  const WeatherRangePlan empty = planOf(nightHours(2, [](ForecastHour& h, int) { h.windSpeed.reset(); }));
  EXPECT_DOUBLE_EQ(empty.meanWind, 0);
  EXPECT_DOUBLE_EQ(empty.maxGust, 0);
  EXPECT_DOUBLE_EQ(empty.maxPrecipitationProbability, 0);
  EXPECT_FALSE(empty.minVisibilityKm);
  EXPECT_FALSE(empty.meanAerosolOpticalDepth);
  EXPECT_FALSE(empty.maxPm25);
  // No hour gives gusts: the largest gust is the mean wind.
  const WeatherRangePlan calm = planOf(nightHours(2, [](ForecastHour& h, int i) {
    h.windSpeed = 10 + 4 * i;
    h.windGusts.reset();
  }));
  EXPECT_DOUBLE_EQ(calm.maxGust, 12);
}

TEST(WeatherRangePlanTest, DewRiskNeedsTheSunBelowMinusSixAndASmallSpread) {
  struct Case {
    double sun;
    std::optional<double> temperature, dewPoint;
    bool risk;
  };
  // A spread of 2.5 degrees still counts and 2.6 does not. The Sun has to be below −6, not at it,
  // and a missing temperature or dew point means no risk.
  const Case cases[] = {
      {-7, 10, 7.5, true},   {-7, 10, 7.4, false}, {-6, 10, 9, false},
      {-7, std::nullopt, 9, false}, {-7, 10, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto hours = nightHours(1, [&](ForecastHour& h, int) {
      h.sunAltitude = c.sun;
      h.temperature = c.temperature;
      h.dewPoint = c.dewPoint;
    });
    EXPECT_EQ(planOf(hours).dewRisk, c.risk) << c.sun << " " << c.temperature.value_or(-99);
  }
}

// Each verdict line on both sides of its limits, for the Sun target, alone.
TEST(WeatherRangePlanTest, EveryVerdictLimitIsTestedOnBothSides) {
  struct Case {
    const char* name;
    std::function<void(ForecastHour&)> edit;
    Verdict expected;
  };
  // Cloud, low cloud and rain past their upper limit make the window poor on their own, while
  // wind, gust, visibility and aerosol alone only make it fair. The limits differ in kind: cloud
  // has to exceed 70, but rain counts from 55 and wind from 35, and visibility has to fall below
  // 4.
  const Case cases[] = {
      {"clear", [](ForecastHour&) {}, Verdict::good},
      {"cloud 70", [](ForecastHour& h) { h.cloudTotal = 70; }, Verdict::good},  // one moderate point alone
      {"cloud 70.1", [](ForecastHour& h) { h.cloudTotal = 70.1; }, Verdict::poor},
      {"cloud 45", [](ForecastHour& h) { h.cloudTotal = 45; }, Verdict::good},
      {"low 55", [](ForecastHour& h) { h.cloudLow = 55; }, Verdict::good},
      {"low 55.1", [](ForecastHour& h) { h.cloudLow = 55.1; }, Verdict::poor},
      {"rain 55", [](ForecastHour& h) { h.precipitationProbability = 55; }, Verdict::poor},
      {"rain 54.9", [](ForecastHour& h) { h.precipitationProbability = 54.9; }, Verdict::good},
      {"wind 35", [](ForecastHour& h) { h.windSpeed = 35; h.windGusts = 0; }, Verdict::fair},
      {"wind 34.9", [](ForecastHour& h) { h.windSpeed = 34.9; h.windGusts = 0; }, Verdict::good},
      {"gust 55", [](ForecastHour& h) { h.windGusts = 55; }, Verdict::fair},
      {"gust 54.9", [](ForecastHour& h) { h.windGusts = 54.9; }, Verdict::good},
      // Without gusts the mean wind stands in: 36 km/h alone is one severe point.
      {"wind 36 no gusts", [](ForecastHour& h) { h.windSpeed = 36; }, Verdict::fair},
      {"visibility 4", [](ForecastHour& h) { h.visibilityKm = 4; }, Verdict::good},
      {"visibility 3.9", [](ForecastHour& h) { h.visibilityKm = 3.9; }, Verdict::fair},
      {"aerosol 0.5", [](ForecastHour& h) { h.aerosolOpticalDepth = 0.5; }, Verdict::fair},
      {"aerosol 0.49", [](ForecastHour& h) { h.aerosolOpticalDepth = 0.49; }, Verdict::good},
      // Shown but never judged.
      {"mid, high and PM2.5", [](ForecastHour& h) { h.cloudMid = 100; h.cloudHigh = 100; h.pm2_5 = 500; },
       Verdict::good},
  };
  for (const Case& c : cases) {
    // All three hours are alike, so a mean and a maximum come out the same and the case tests the
    // limit alone.
    EXPECT_EQ(planOf(nightHours(3, [&](ForecastHour& h, int) { c.edit(h); })).verdict, c.expected) << c.name;
  }
}

// Two moderate points (or one with dew risk) make a window fair; one alone does not.
TEST(WeatherRangePlanTest, ModerateLimitsCountInPairs) {
  struct Line {
    const char* name;
    std::function<void(ForecastHour&)> at;      // just at the moderate limit
    std::function<void(ForecastHour&)> below;   // just short of it
  };
  // Here too the limits differ in kind: cloud and low cloud count only above 45 and 30, rain,
  // wind, gust and aerosol from the limit on, and visibility only below 10.
  const Line lines[] = {
      {"cloud", [](ForecastHour& h) { h.cloudTotal = 45.1; }, [](ForecastHour& h) { h.cloudTotal = 45; }},
      {"low", [](ForecastHour& h) { h.cloudLow = 30.1; }, [](ForecastHour& h) { h.cloudLow = 30; }},
      {"rain", [](ForecastHour& h) { h.precipitationProbability = 25; },
       [](ForecastHour& h) { h.precipitationProbability = 24.9; }},
      {"wind", [](ForecastHour& h) { h.windSpeed = 22; h.windGusts = 0; },
       [](ForecastHour& h) { h.windSpeed = 21.9; h.windGusts = 0; }},
      {"gust", [](ForecastHour& h) { h.windGusts = 35; }, [](ForecastHour& h) { h.windGusts = 34.9; }},
      {"visibility", [](ForecastHour& h) { h.visibilityKm = 9.9; }, [](ForecastHour& h) { h.visibilityKm = 10; }},
      {"aerosol", [](ForecastHour& h) { h.aerosolOpticalDepth = 0.25; },
       [](ForecastHour& h) { h.aerosolOpticalDepth = 0.249; }},
  };
  // One degree of spread under a Sun at −30 is a sure dew risk. It adds the second point that
  // makes a single moderate value visible in the verdict.
  const auto dew = [](ForecastHour& h) { h.dewPoint = *h.temperature - 1; };
  for (const Line& line : lines) {
    // Three checks place each limit: the value alone stays good, with dew it turns fair, and just
    // short of the limit even dew leaves it good. The middle one shows that the value scores, the
    // last that it scores no sooner.
    EXPECT_EQ(planOf(nightHours(2, [&](ForecastHour& h, int) { line.at(h); })).verdict, Verdict::good) << line.name;
    EXPECT_EQ(planOf(nightHours(2, [&](ForecastHour& h, int) { line.at(h); dew(h); })).verdict, Verdict::fair)
        << line.name;
    EXPECT_EQ(planOf(nightHours(2, [&](ForecastHour& h, int) { line.below(h); dew(h); })).verdict, Verdict::good)
        << line.name;
  }
  // Two different moderate lines make it fair without dew.
  EXPECT_EQ(planOf(nightHours(2, [](ForecastHour& h, int) { h.cloudTotal = 50; h.visibilityKm = 8; })).verdict,
            Verdict::fair);
  // Dew risk alone keeps a window good.
  EXPECT_EQ(planOf(nightHours(2, [&](ForecastHour& h, int) { dew(h); })).verdict, Verdict::good);
  // One severe point is fair, two are poor.
  EXPECT_EQ(planOf(nightHours(2, [](ForecastHour& h, int) { h.visibilityKm = 3; h.aerosolOpticalDepth = 0.6; }))
                .verdict,
            Verdict::poor);
}

TEST(WeatherRangePlanTest, TheMilkyWayNeedsDarknessAndNoBrightMoon) {
  struct Case {
    const char* name;
    std::function<void(ForecastHour&, int)> edit;
    Verdict expected;
    RangeSummary summary;
  };
  // Too little darkness makes the window poor, a bright Moon only fair, yet both give the same
  // summary. One dark hour in four is enough, and so is one hour of Moon at 0.45 to spoil it. The
  // dark limit lies at −18: −17.9 is still twilight.
  const Case cases[] = {
      {"dark, no moon", [](ForecastHour&, int) {}, Verdict::good, RangeSummary::good},
      {"all twilight", [](ForecastHour& h, int) { h.sunAltitude = -17.9; }, Verdict::poor, RangeSummary::milkyBlocked},
      {"one dark hour", [](ForecastHour& h, int i) { h.sunAltitude = i == 0 ? -18.1 : -17.9; }, Verdict::good,
       RangeSummary::good},
      {"moon up at 0.45", [](ForecastHour& h, int i) { h.moonAltitude = i == 0 ? 5 : -5; h.moonIllumination = 0.45; },
       Verdict::fair, RangeSummary::milkyBlocked},
      {"moon up at 0.44", [](ForecastHour& h, int i) { h.moonAltitude = i == 0 ? 5 : -5; h.moonIllumination = 0.44; },
       Verdict::good, RangeSummary::good},
      {"bright moon down", [](ForecastHour& h, int) { h.moonIllumination = 1; }, Verdict::good, RangeSummary::good},
      // Rain comes first in the summary.
      {"twilight and rain", [](ForecastHour& h, int) { h.sunAltitude = -10; h.precipitationProbability = 60; },
       Verdict::poor, RangeSummary::rain},
  };
  for (const Case& c : cases) {
    const WeatherRangePlan plan = planOf(nightHours(4, c.edit), WeatherRangeTarget::milkyWay);
    EXPECT_EQ(plan.verdict, c.expected) << c.name;
    EXPECT_EQ(rangeSummary(plan), c.summary) << c.name;
  }
  // The same twilight window is fine for the Moon.
  EXPECT_EQ(planOf(nightHours(4, [](ForecastHour& h, int) { h.sunAltitude = -10; }), WeatherRangeTarget::moon).verdict,
            Verdict::good);
}

TEST(WeatherRangePlanTest, TheConfidenceFollowsTheMeanModelSpread) {
  struct Case {
    std::vector<std::optional<double>> spreads;
    Confidence expected;
  };
  // The mean is taken over the hours that have a spread: 15 beside a gap stays 15 and is medium,
  // where counting the gap as 0 would give 7.5 and high. Medium runs from 15 to just below 35, and
  // having no spread at all is medium too.
  const Case cases[] = {
      {{std::nullopt, std::nullopt}, Confidence::medium},
      {{10, 19.8}, Confidence::high},  // mean 14.9
      {{15, std::nullopt}, Confidence::medium},
      {{30, 39.8}, Confidence::medium},  // 34.9
      {{35, 35}, Confidence::low},
  };
  for (const Case& c : cases) {
    // The index is the hour's, so each case has to list two spreads.
    const auto hours = nightHours(2, [&](ForecastHour& h, int i) { h.cloudSpread = c.spreads[i]; });
    EXPECT_EQ(planOf(hours).confidence, c.expected);
  }
}

TEST(WeatherRangePlanTest, EachModelIsJudgedOnItsOwnValuesAndSortedClearestFirst) {
  const auto sample = [](double total, double low, std::optional<double> precipitation) {
    return ModelCloud{total, low, 0, 0, precipitation};
  };
  const auto hours = nightHours(2, [&](ForecastHour& h, int i) {
    // GFS has precipitation in one hour only; its row must report the 0.1 and not go empty because
    // of the gap.
    h.modelClouds["gfs_seamless"] = sample(60, 10, i == 0 ? std::optional<double>(0.1) : std::nullopt);
    h.modelClouds["ecmwf_ifs025"] = sample(10, 0, std::nullopt);
    if (i == 1) h.modelClouds["other"] = sample(0, 0, 0);
  });
  const auto rows = evaluateModelConclusions(hours);
  // GFS was added first but ECMWF comes out on top, so the order follows the cloud and not the
  // order of insertion.
  ASSERT_EQ(rows.size(), 2u);  // icon has no values; unknown models are ignored
  EXPECT_EQ(rows[0], (ModelConclusion{"ecmwf_ifs025", 10, 0, std::nullopt, Verdict::good}));
  EXPECT_EQ(rows[1], (ModelConclusion{"gfs_seamless", 60, 10, 0.1, Verdict::fair}));
  EXPECT_EQ(planOf(hours).modelConclusions, rows);

  struct Case {
    double total, low;
    std::optional<double> precipitation;  // per hour, two hours
    Verdict expected;
  };
  // A model's verdict is stricter than the window's: one moderate value is enough for fair. Total
  // cloud of 70 is fair here, though the same value alone leaves the window good. Precipitation is
  // judged by amount and not by chance, as a model's sample has no probability.
  const Case cases[] = {
      {70, 0, std::nullopt, Verdict::fair},  {70.1, 0, std::nullopt, Verdict::poor},
      {45, 0, std::nullopt, Verdict::good},  {45.1, 0, std::nullopt, Verdict::fair},
      {0, 55, std::nullopt, Verdict::fair},  {0, 55.1, std::nullopt, Verdict::poor},
      {0, 30, std::nullopt, Verdict::good},  {0, 30.1, std::nullopt, Verdict::fair},
      {0, 0, 1.0, Verdict::poor},            {0, 0, 0.99, Verdict::fair},
      {0, 0, 0.15, Verdict::fair},           {0, 0, 0.14, Verdict::good},
  };
  for (const Case& c : cases) {
    const auto one = nightHours(2, [&](ForecastHour& h, int) {
      h.modelClouds["icon_seamless"] = sample(c.total, c.low, c.precipitation);
    });
    const auto got = evaluateModelConclusions(one);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].verdict, c.expected) << c.total << " " << c.low << " " << c.precipitation.value_or(-1);
  }
}

TEST(WeatherRangePlanTest, TheSummaryNamesTheFirstProblemFromTheNumbers) {
  struct Case {
    const char* name;
    std::function<void(ForecastHour&)> edit;
    WeatherRangeTarget target;
    RangeSummary expected;
  };
  // The rules are tried in a fixed order: rain, cloud, a blocked Milky Way, mixed, and good when
  // none applies. The first case breaks both the rain and the cloud limit and must be called rain;
  // lowering the chance to 54.9 lets the cloud through.
  const Case cases[] = {
      {"rain 55", [](ForecastHour& h) { h.precipitationProbability = 55; h.cloudTotal = 90; },
       WeatherRangeTarget::sun, RangeSummary::rain},
      {"rain 54.9 cloudy", [](ForecastHour& h) { h.precipitationProbability = 54.9; h.cloudTotal = 90; },
       WeatherRangeTarget::sun, RangeSummary::cloudy},
      // The cloud rule counts from 70 where the verdict counts above it.
      {"cloud 70", [](ForecastHour& h) { h.cloudTotal = 70; }, WeatherRangeTarget::sun, RangeSummary::cloudy},
      {"cloud 69.9", [](ForecastHour& h) { h.cloudTotal = 69.9; }, WeatherRangeTarget::sun, RangeSummary::mixed},
      {"milky twilight", [](ForecastHour& h) { h.sunAltitude = -10; }, WeatherRangeTarget::milkyWay,
       RangeSummary::milkyBlocked},
      {"sun twilight", [](ForecastHour& h) { h.sunAltitude = -10; }, WeatherRangeTarget::sun, RangeSummary::good},
      {"cloud 30.1", [](ForecastHour& h) { h.cloudTotal = 30.1; }, WeatherRangeTarget::sun, RangeSummary::mixed},
      {"cloud 30", [](ForecastHour& h) { h.cloudTotal = 30; }, WeatherRangeTarget::sun, RangeSummary::good},
      {"rain 20", [](ForecastHour& h) { h.precipitationProbability = 20; }, WeatherRangeTarget::sun,
       RangeSummary::mixed},
      {"rain 19.9", [](ForecastHour& h) { h.precipitationProbability = 19.9; }, WeatherRangeTarget::sun,
       RangeSummary::good},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rangeSummary(planOf(nightHours(2, [&](ForecastHour& h, int) { c.edit(h); }), c.target)), c.expected)
        << c.name;
  }
  // The keys are fixed strings that the texts are looked up by, so renaming one here alone would
  // break the match.
  const std::pair<RangeSummary, const char*> keys[] = {
      {RangeSummary::rain, "weather_range_summary_rain"},
      {RangeSummary::cloudy, "weather_range_summary_cloudy"},
      {RangeSummary::milkyBlocked, "weather_range_summary_milky_blocked"},
      {RangeSummary::mixed, "weather_range_summary_mixed"},
      {RangeSummary::good, "weather_range_summary_good"},
  };
  for (const auto& [summary, key] : keys) EXPECT_EQ(rangeSummaryKey(summary), key);
}

TEST(WeatherRangePlanTest, TargetNamesRoundTrip) {
  const std::pair<WeatherRangeTarget, const char*> names[] = {
      {WeatherRangeTarget::automatic, "auto"},
      {WeatherRangeTarget::sun, "sun"},
      {WeatherRangeTarget::moon, "moon"},
      {WeatherRangeTarget::milkyWay, "milkyWay"},
  };
  // Both directions are checked from one table, so a target whose name cannot be read back would
  // be noticed.
  for (const auto& [target, name] : names) {
    EXPECT_EQ(rangeTargetName(target), name);
    EXPECT_EQ(rangeTargetFromName(name), target);
  }
  // Names are matched with their case, and an unknown one gives nothing instead of falling back to
  // a default target.
  EXPECT_FALSE(rangeTargetFromName("milkyway"));
}

}  // namespace
}  // namespace orvane::weather
