#include "planning/summits/core/cloud_sea_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::planning {
namespace {

using nlohmann::json;

// Hours read from a forecast answer in UTC, so that their instants and day
// starts are those the sunrise search uses; only the time texts and the low
// cover (which moves the score) vary.
CloudSeaForecast forecastOf(const std::vector<std::string>& times, const std::vector<double>& lowCover,
                            double latitude = 30) {
  CloudSeaSummit summit{.id = "s", .latitude = latitude, .longitude = 0, .viewElevationM = 2500};
  return parseCloudSeaForecast(summit, json{{"hourly", {{"time", times}, {"cloud_cover_low", lowCover}}}}, "UTC",
                               nullptr);
}

TEST(CloudSeaDay, DayVerdictsOnBothSidesOfEveryBound) {
  const struct {
    double score;
    CloudSeaVerdict verdict;
  } cases[] = {
      {1.0, CloudSeaVerdict::excellent}, {0.88, CloudSeaVerdict::excellent}, {0.8799, CloudSeaVerdict::good},
      {0.72, CloudSeaVerdict::good},     {0.7199, CloudSeaVerdict::possible}, {0.45, CloudSeaVerdict::possible},
      {0.4499, CloudSeaVerdict::poor},   {0.0, CloudSeaVerdict::poor},         {std::nan(""), CloudSeaVerdict::poor},
  };
  for (const auto& c : cases) EXPECT_EQ(cloudSeaDayVerdict(c.score), c.verdict) << c.score;
}

TEST(CloudSeaDay, SunLightVerdictsHaveNoExcellent) {
  const struct {
    double score;
    CloudSeaVerdict verdict;
  } cases[] = {
      {1.0, CloudSeaVerdict::good},       {0.72, CloudSeaVerdict::good}, {0.7199, CloudSeaVerdict::possible},
      {0.45, CloudSeaVerdict::possible}, {0.4499, CloudSeaVerdict::poor},
  };
  for (const auto& c : cases) EXPECT_EQ(sunLightVerdict(c.score), c.verdict) << c.score;
}

TEST(CloudSeaDay, TheVerdictTableWhole) {
  const struct {
    CloudSeaVerdict verdict;
    const char* dayKey;
    const char* lightKey;
  } table[] = {
      {CloudSeaVerdict::excellent, "cloud_sea_verdict_excellent", "cloud_sea_light_good"},
      {CloudSeaVerdict::good, "cloud_sea_verdict_good", "cloud_sea_light_good"},
      {CloudSeaVerdict::possible, "cloud_sea_verdict_possible", "cloud_sea_light_possible"},
      {CloudSeaVerdict::poor, "text_poor", "text_obstructed"},
  };
  for (const auto& row : table) {
    EXPECT_STREQ(cloudSeaVerdictLabelKey(row.verdict), row.dayKey);
    EXPECT_STREQ(sunLightLabelKey(row.verdict), row.lightKey);
  }
}

TEST(CloudSeaDay, SunEventLightScoreWeighsSkyDeckDryAirAndCalm) {
  const struct {
    double precipitation;
    double upper, deck, calm;
    double score;
  } cases[] = {
      {0.05, 1, 1, 1, 1.0},              // 0.05 mm counts as dry
      {0.1, 0.5, 0.5, 0.5, 0.575},       // the dry bound itself
      {1.5, 1, 1, 1, 0.85},              // 1.5 mm: no dry share at all
      {0.8, 0, 0, 0, 0.15 * 0.5},        // halfway through the rain ramp
      {0, 0.2, 0.4, 0.6, 0.45 * 0.2 + 0.30 * 0.4 + 0.15 + 0.10 * 0.6},
  };
  for (const auto& c : cases) {
    CloudSeaHour hour;
    hour.precipitationMm = c.precipitation;
    hour.upperSkyFactor = c.upper;
    hour.deckFactor = c.deck;
    hour.calmFactor = c.calm;
    EXPECT_NEAR(sunEventLightScore(hour), c.score, 1e-12) << c.precipitation;
  }
}

TEST(CloudSeaDay, DaysAscendWithTheirBestHourTheEarlierOnATie) {
  // The later day comes first in the reply; each day holds one hour of 20 %
  // low cover in the morning, so both best hours score the same; the first
  // day's two hours are equal too.
  const CloudSeaForecast forecast = forecastOf(
      {"2025-06-22T07:00", "2025-06-22T08:00", "2025-06-21T06:00", "2025-06-21T07:00"}, {60, 20, 20, 20});
  ASSERT_EQ(forecast.hours[2].score, forecast.hours[3].score);
  ASSERT_EQ(forecast.hours[1].score, forecast.hours[2].score);
  ASSERT_NE(forecast.hours[0].score, forecast.hours[1].score);
  const std::vector<CloudSeaDay> days = buildCloudSeaDays(forecast);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].date, (base::CalendarDate{2025, 6, 21}));
  EXPECT_EQ(days[1].date, (base::CalendarDate{2025, 6, 22}));
  EXPECT_EQ(days[0].bestHour.localTime.hour, 6) << "the earlier of two equal hours";
  EXPECT_EQ(days[1].bestHour.localTime.hour,
            forecast.hours[0].score > forecast.hours[1].score ? 7 : 8);

  // At 30 degrees north on a June day the Sun rises near 05 UTC and sets near 19.
  ASSERT_TRUE(days[0].sunriseLight && days[0].sunsetLight);
  EXPECT_EQ(days[0].sunriseLight->eventTime.hour, 5);
  EXPECT_EQ(days[0].sunsetLight->eventTime.hour, 19);
  EXPECT_DOUBLE_EQ(days[0].sunriseLight->score, sunEventLightScore(forecast.hours[2])) << "nearest hour 06:00";

  const std::optional<CloudSeaDay> best = bestCloudSeaDay(days);
  ASSERT_TRUE(best);
  if (forecast.hours[0].score > forecast.hours[1].score) {
    EXPECT_EQ(best->date, days[1].date);
  } else {
    EXPECT_EQ(best->date, days[0].date) << "equal best scores keep the earlier day";
  }
}

TEST(CloudSeaDay, APolarDayHasNeitherSunriseNorSunset) {
  const std::vector<CloudSeaDay> days = buildCloudSeaDays(forecastOf({"2025-06-21T12:00"}, {20}, 85));
  ASSERT_EQ(days.size(), 1u);
  EXPECT_FALSE(days[0].sunriseLight);
  EXPECT_FALSE(days[0].sunsetLight);
}

TEST(CloudSeaDay, NoHoursNoDays) {
  EXPECT_TRUE(buildCloudSeaDays(CloudSeaForecast{}).empty());
  EXPECT_FALSE(bestCloudSeaHour({}));
  EXPECT_FALSE(bestCloudSeaDay({}));
}

// A detail a rater might hand back; the days pass it on as it is.
struct SeenClouds : CloudSeaHorizonDetail {
  int id = 0;
};

TEST(CloudSeaDay, RatedLightsReplaceTheEstimateOnlyWhereTheEventWasFound) {
  // 21 June at 30° N, and a polar day at 85° N on which no event is found.
  for (const double latitude : {30.0, 85.0}) {
    CloudSeaForecast forecast =
        forecastOf({"2025-06-21T05:00", "2025-06-21T06:00", "2025-06-21T19:00"}, {20, 20, 20}, latitude);
    const auto seen = std::make_shared<SeenClouds>();
    forecast.sunriseScores[{2025, 6, 21}] = 0.6;
    forecast.sunriseDetails[{2025, 6, 21}] = seen;
    forecast.sunsetScores[{2025, 6, 21}] = 0.15;
    forecast.sunriseScores[{2025, 6, 22}] = 1.0;  // no hours that day: no day at all
    const std::vector<CloudSeaDay> days = buildCloudSeaDays(forecast);
    ASSERT_EQ(days.size(), 1u) << latitude;
    if (latitude > 80) {
      EXPECT_FALSE(days[0].sunriseLight) << "a score without a sunrise stays unused";
      EXPECT_FALSE(days[0].sunsetLight);
      continue;
    }
    ASSERT_TRUE(days[0].sunriseLight && days[0].sunsetLight);
    EXPECT_DOUBLE_EQ(days[0].sunriseLight->score, 0.6);
    EXPECT_EQ(days[0].sunriseLight->horizonDetail, seen);
    EXPECT_DOUBLE_EQ(days[0].sunsetLight->score, 0.15);
    EXPECT_FALSE(days[0].sunsetLight->horizonDetail) << "rated without a profile";
    EXPECT_EQ(days[0].sunriseLight->eventTime.hour, 5) << "the event time stays the found one";
  }
}

TEST(CloudSeaDay, EventsForTheRaterGoByDateSunriseFirstAndTheirRatingsComeBackToTheirSlots) {
  // The later day first in the reply; each day's hours hold both events.
  CloudSeaForecast forecast = forecastOf({"2025-06-22T05:00", "2025-06-22T19:00", "2025-06-21T05:00",
                                          "2025-06-21T19:00"},
                                         {10, 80, 30, 50});
  const CloudSeaSunEvents found = cloudSeaSunEventsForRating(forecast, 30, 0);
  ASSERT_EQ(found.events.size(), 4u);
  ASSERT_EQ(found.eventSlots.size(), 4u);
  const struct {
    base::CalendarDate date;
    bool rising;
    double lowCover;
  } expected[] = {{{2025, 6, 21}, true, 30}, {{2025, 6, 21}, false, 50}, {{2025, 6, 22}, true, 10},
                  {{2025, 6, 22}, false, 80}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(found.eventSlots[i].date, expected[i].date) << i;
    EXPECT_EQ(found.eventSlots[i].rising, expected[i].rising) << i;
    EXPECT_EQ(found.events[i].kind, expected[i].rising ? RiseSetKind::rise : RiseSetKind::set) << i;
    EXPECT_DOUBLE_EQ(found.events[i].weather.lowCloudPct, expected[i].lowCover) << i;
    EXPECT_DOUBLE_EQ(found.events[i].weather.cloudCoverPct, expected[i].lowCover / 3) << "the mean of the layers";
    // The June Sun rises north of east and sets north of west at 30° N.
    EXPECT_TRUE(expected[i].rising ? found.events[i].azimuth > 55 && found.events[i].azimuth < 90
                                   : found.events[i].azimuth > 270 && found.events[i].azimuth < 305)
        << found.events[i].azimuth;
  }

  const auto seen = std::make_shared<SeenClouds>();
  // One rating short: the last slot keeps no rating.
  const CloudSeaForecast rated = withSunEventRatings(forecast, found.eventSlots, {{1.0, seen}, {0.6, {}}, {0.15, {}}});
  EXPECT_EQ(rated.hours.size(), forecast.hours.size());
  EXPECT_EQ(rated.sunriseScores, (std::map<base::CalendarDate, double>{{{2025, 6, 21}, 1.0}, {{2025, 6, 22}, 0.15}}));
  EXPECT_EQ(rated.sunsetScores, (std::map<base::CalendarDate, double>{{{2025, 6, 21}, 0.6}}));
  ASSERT_EQ(rated.sunriseDetails.size(), 1u);
  EXPECT_EQ(rated.sunriseDetails.at({2025, 6, 21}), seen);
  EXPECT_TRUE(rated.sunsetDetails.empty());
}

TEST(CloudSeaDay, NothingToRateWithoutHoursOrEvents) {
  EXPECT_TRUE(cloudSeaSunEventsForRating(CloudSeaForecast{}, 30, 0).events.empty());
  EXPECT_TRUE(cloudSeaSunEventsForRating(forecastOf({"2025-06-21T12:00"}, {20}, 85), 85, 0).events.empty());
}

TEST(CloudSeaDay, SameCalendarDayComparesTheDateOnly) {
  EXPECT_TRUE(isSameCalendarDay({2025, 6, 21, 0, 0}, {2025, 6, 21, 23, 59}));
  EXPECT_FALSE(isSameCalendarDay({2025, 6, 21, 23, 59}, {2025, 6, 22, 0, 0}));
  EXPECT_FALSE(isSameCalendarDay({2025, 6, 21}, {2024, 6, 21}));
}

}  // namespace
}  // namespace orvane::planning
