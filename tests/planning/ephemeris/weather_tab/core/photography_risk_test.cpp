#include "planning/ephemeris/weather_tab/core/photography_risk.h"

#include <gtest/gtest.h>

namespace orvane::planning::ephemeris {
namespace {

TabForecastHour calmHour(double temperature) {
  TabForecastHour hour;
  hour.temperature = temperature;
  hour.windSpeed = 0;
  return hour;
}

TEST(PhotographyRiskTest, BatteryFreezeFollowsTheFeltTemperature) {
  struct Case {
    double temperature;
    double wind;
    std::optional<double> radiation;
    int percent;
  };
  const Case cases[] = {
      {-3, 0, std::nullopt, 50},  // below 0, above −10
      {6, 0, std::nullopt, 0},    {3, 0, std::nullopt, 20},  {-15, 0, std::nullopt, 80},
      {-25, 0, std::nullopt, 100},
      {1, 18, std::nullopt, 50},  // 5 m/s of wind takes the full 5 °C off
      {-4, 0, 1000, 20},          // full sunshine adds 5 °C
  };
  for (const Case& c : cases) {
    TabForecastHour hour = calmHour(c.temperature);
    hour.windSpeed = c.wind;
    hour.directRadiation = c.radiation;
    EXPECT_EQ(batteryFreezeRisk(hour), c.percent) << c.temperature << " °C, wind " << c.wind;
  }
}

TEST(PhotographyRiskTest, TripodAndDroneReadGustsBeforeWind) {
  struct Case {
    std::optional<double> wind;
    std::optional<double> gusts;
    std::optional<double> rain;
    std::optional<int> tripod;
    std::optional<int> drone;
  };
  const Case cases[] = {
      {10, 48.24, std::nullopt, 100, 100},  // 13.4 m/s
      {10, 24.12, std::nullopt, 50, 50},
      {24.12, std::nullopt, 70, 50, 70},  // wind when no gusts; rain chance wins for the drone
      {std::nullopt, 200, std::nullopt, 100, 100},  // limited to 100
      {std::nullopt, std::nullopt, 90, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    TabForecastHour hour;
    hour.windSpeed = c.wind;
    hour.windGusts = c.gusts;
    hour.precipitationProbability = c.rain;
    EXPECT_EQ(tripodTipRisk(hour), c.tripod);
    EXPECT_EQ(droneStallRisk(hour), c.drone);
  }
}

TEST(PhotographyRiskTest, LensFrostNeedsHumidityAndASmallDewPointSpread) {
  TabForecastHour hour = calmHour(2);
  hour.dewPoint = 0;
  EXPECT_EQ(lensFrostRisk(hour), std::nullopt) << "no humidity";
  hour.relativeHumidity = 100;
  EXPECT_EQ(lensFrostRisk(hour), 37) << "2 °C apart: e^−1";
  hour.dewPoint = 2;  // saturated air
  EXPECT_EQ(lensFrostRisk(hour), 100);
  hour.relativeHumidity = 60;
  EXPECT_EQ(lensFrostRisk(hour), 60);
  hour.dewPoint = -5;  // 7 °C apart: dry enough
  EXPECT_EQ(lensFrostRisk(hour), 0);
  hour.dewPoint = 2;
  hour.windSpeed = 28.8;  // 8 m/s keeps the lens clear
  EXPECT_EQ(lensFrostRisk(hour), 0);
}

TEST(PhotographyRiskTest, CameraHeatUsesCloudCoverWithoutRadiation) {
  TabForecastHour hour = calmHour(45);
  hour.cloudCover = 100;
  EXPECT_EQ(cameraHeatRisk(hour), 100);
  hour.temperature = 37.5;  // t = 0.5, no sun behind full cloud
  EXPECT_EQ(cameraHeatRisk(hour), 50);
  hour.cloudCover = 0;  // clear sky: 0.5 × 1.7
  EXPECT_EQ(cameraHeatRisk(hour), 85);
  hour.directRadiation = 0;  // measured radiation wins over the cloud cover
  EXPECT_EQ(cameraHeatRisk(hour), 50);
  hour.windSpeed = 18;  // full wind halves it
  EXPECT_EQ(cameraHeatRisk(hour), 25);
}

TEST(PhotographyRiskTest, RisksAreSortedHighestFirstAndZeroesLeftOut) {
  TabForecastHour hour = calmHour(-3);
  hour.windGusts = 24.12;
  hour.precipitationProbability = 50;
  const std::vector<PhotographyRisk> risks = photographyRisks(hour);
  // battery 50, tripod 50, drone 50 keep the table order; lens frost has no
  // humidity, camera heat is 0.
  ASSERT_EQ(risks.size(), 3u);
  EXPECT_EQ(risks[0], (PhotographyRisk{"weather_row_battery_freeze", 50}));
  EXPECT_EQ(risks[1].labelKey, "weather_row_tripod");
  EXPECT_EQ(risks[2].labelKey, "weather_row_drone");
  hour.precipitationProbability = 90;
  EXPECT_EQ(photographyRisks(hour).front(), (PhotographyRisk{"weather_row_drone", 90}));
  EXPECT_TRUE(photographyRisks(TabForecastHour{}).empty());
}

TEST(PhotographyRiskTest, PercentRoundsHalfAwayFromZero) {
  EXPECT_EQ(riskPercent(49.5), 50);
  EXPECT_EQ(riskPercent(-0.4), 0);
  EXPECT_EQ(riskPercent(100.4), 100);
}

}  // namespace
}  // namespace orvane::planning::ephemeris
