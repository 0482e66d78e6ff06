/*
 * Tests five risk scores from 0 to 100, each worked out from one forecast hour. Fields left out of
 * an hour hold no value, and a score whose required inputs are missing is empty rather than 0.
 * Wind is given in km/h, so the cases use multiples of 3.6 to land on round speeds in metres per
 * second.
 */
#include "weather/cards/core/photography_risks.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(WindTipRisk, GustsOrWindAgainst13Point4MetresPerSecond) {
  // An hour without wind data gives no score, whereas the measured zero in the last case gives 0.
  EXPECT_EQ(windTipRisk(ForecastHour{}), std::nullopt);
  EXPECT_EQ(windTipRisk(ForecastHour{.windSpeed = 24.12}), 50);                    // 6.7 m/s without gusts
  EXPECT_EQ(windTipRisk(ForecastHour{.windSpeed = 10, .windGusts = 48.24}), 100);  // 13.4 m/s
  EXPECT_EQ(windTipRisk(ForecastHour{.windGusts = 100}), 100);                     // held at 100
  EXPECT_EQ(windTipRisk(ForecastHour{.windGusts = 0}), 0);
}

TEST(DroneStallRisk, TheLargerOfWindAndRain) {
  // Rain alone isn't enough: without wind there is no score, even at 90 percent.
  EXPECT_EQ(droneStallRisk(ForecastHour{.precipitationProbability = 90}), std::nullopt);
  EXPECT_EQ(droneStallRisk(ForecastHour{.windSpeed = 24.12}), 50);
  // Wind gives 6.7 / 13.4 = 50 and rain 70.4, so the larger wins and is rounded to 70.
  EXPECT_EQ(droneStallRisk(ForecastHour{.windSpeed = 24.12, .precipitationProbability = 70.4}), 70);
  EXPECT_EQ(droneStallRisk(ForecastHour{.windSpeed = 24.12, .precipitationProbability = 20}), 50);
}

TEST(BatteryFreezeRisk, BandsOfTheFeltTemperatureOnBothSides) {
  EXPECT_EQ(batteryFreezeRisk(ForecastHour{.temperature = -30}), std::nullopt);
  EXPECT_EQ(batteryFreezeRisk(ForecastHour{.windSpeed = 0}), std::nullopt);
  // With no wind or sun, the felt temperature is the air's. A bound belongs to the colder band: 5
  // scores 20, 0 scores 50, -10 scores 80 and -20 scores 100.
  const std::pair<double, int> bands[] = {{5.1, 0},   {5, 20},    {0.1, 20},  {0, 50},  {-9.9, 50},
                                          {-10, 80},  {-19.9, 80}, {-20, 100}, {-40, 100}};
  for (const auto& [felt, risk] : bands) {
    EXPECT_EQ(batteryFreezeRisk(ForecastHour{.temperature = felt, .windSpeed = 0}), risk) << felt;
  }
  // 5 m/s of wind feels 5 °C colder; full sun (1000 W/m², held there) 5 °C warmer.
  EXPECT_EQ(batteryFreezeRisk(ForecastHour{.temperature = 4, .windSpeed = 18}), 50);
  // 4 - 5 + 5 = 4 degrees, hence 20. Without the cap, 1500 would add 7.5 and reach 6.5, which
  // scores 0.
  EXPECT_EQ(batteryFreezeRisk(ForecastHour{.temperature = 4, .windSpeed = 18, .directRadiation = 1500}), 20);
}

TEST(CameraHeatRisk, HeatSunAndCooling) {
  EXPECT_EQ(cameraHeatRisk(ForecastHour{.temperature = 40}), std::nullopt);
  // At 30 degrees even full sun gives 0; sunshine raises a heat score but doesn't create one.
  EXPECT_EQ(cameraHeatRisk(ForecastHour{.temperature = 30, .windSpeed = 0, .directRadiation = 1000}), 0);
  EXPECT_EQ(cameraHeatRisk(ForecastHour{.temperature = 45, .windSpeed = 0, .directRadiation = 1000}), 100);
  // Without radiation the clear share of the sky stands for the sun.
  EXPECT_EQ(cameraHeatRisk(ForecastHour{.cloudTotal = 0, .temperature = 37.5, .windSpeed = 0}), 85);
  EXPECT_EQ(cameraHeatRisk(ForecastHour{.cloudTotal = 100, .temperature = 37.5, .windSpeed = 0}), 50);
  // The wind halves the 85 of the calm case to 42.5, which rounds up to 43.
  EXPECT_EQ(cameraHeatRisk(ForecastHour{.cloudTotal = 0, .temperature = 37.5, .windSpeed = 18}), 43);  // 42.5
}

TEST(LensFrostRisk, HighestInSaturatedCalmAir) {
  EXPECT_EQ(lensFrostRisk(ForecastHour{.temperature = 2, .dewPoint = 2, .windSpeed = 0}), std::nullopt);
  // The dew point stays at 2, so the spread sets the air temperature and each factor can be varied
  // alone.
  const auto risk = [](double spread, double humidity, double windKmh) {
    return lensFrostRisk(
        ForecastHour{.temperature = 2 + spread, .dewPoint = 2, .humidity = humidity, .windSpeed = windKmh});
  };
  EXPECT_EQ(risk(0, 100, 0), 100);
  EXPECT_EQ(risk(-1, 100, 0), 100);  // dew point above the temperature counts as saturated
  EXPECT_EQ(risk(2, 100, 0), 37);    // exp(-1)
  EXPECT_EQ(risk(5.9, 100, 0), 5);   // exp(-2.95)
  // The score is cut off at a spread of 6: exp(-3) would still round to 5.
  EXPECT_EQ(risk(6, 100, 0), 0);
  EXPECT_EQ(risk(0, 50, 0), 50);
  EXPECT_EQ(risk(0, 100, 14.4), 50);  // 4 m/s halves the calm
  EXPECT_EQ(risk(0, 100, 28.8), 0);   // 8 m/s and more
}

}  // namespace
}  // namespace orvane::weather
