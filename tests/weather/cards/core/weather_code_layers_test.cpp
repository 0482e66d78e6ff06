#include "weather/cards/core/weather_code_layers.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::weather {
namespace {

TEST(WeatherCodeLayers, TheWholeTable) {
  struct Row {
    int code;
    bool sky;
    const char* cloud;
    const char* fall;
  };
  const std::string w = "assets/weather/";
  const Row rows[] = {
      {0, true, nullptr, nullptr},
      {1, true, "wc_cloud_01.png", nullptr},
      {2, true, "wc_cloud_02.png", nullptr},
      {3, false, "wc_cloud_03.png", nullptr},
      {45, false, nullptr, "wc_fog_45.png"},
      {48, false, nullptr, "wc_fog_48.png"},
      {51, false, "wc_cloud_50.png", "wc_drizzle_51.png"},
      {56, false, "wc_cloud_50.png", "wc_drizzle_51.png"},
      {53, false, "wc_cloud_50.png", "wc_drizzle_53.png"},
      {55, false, "wc_cloud_50.png", "wc_drizzle_55.png"},
      {57, false, "wc_cloud_50.png", "wc_drizzle_55.png"},
      {61, false, "wc_cloud_60.png", "wc_rain_61.png"},
      {63, false, "wc_cloud_60.png", "wc_rain_63.png"},
      {65, false, "wc_cloud_60.png", "wc_rain_65.png"},
      {66, false, "wc_cloud_60.png", "wc_rain_66.png"},
      {67, false, "wc_cloud_60.png", "wc_rain_67.png"},
      {71, false, "wc_cloud_70.png", "wc_snow_71.png"},
      {73, false, "wc_cloud_70.png", "wc_snow_73.png"},
      {75, false, "wc_cloud_70.png", "wc_snow_75.png"},
      {77, false, "wc_cloud_70.png", "wc_snow_77.png"},
      {80, true, "wc_cloud_70.png", "wc_rain_61.png"},
      {81, true, "wc_cloud_70.png", "wc_rain_63.png"},
      {82, true, "wc_cloud_70.png", "wc_rain_65.png"},
      {85, true, "wc_cloud_70.png", "wc_snow_71.png"},
      {86, true, "wc_cloud_70.png", "wc_snow_73.png"},
      {95, false, "wc_cloud_90.png", "wc_storm_95.png"},
      {96, false, "wc_cloud_90.png", "wc_storm_96.png"},
      {99, false, "wc_cloud_90.png", "wc_storm_99.png"},
  };
  for (const Row& r : rows) {
    const WeatherCodeLayers layers = weatherCodeLayers(r.code);
    EXPECT_EQ(layers.skyVisible, r.sky) << r.code;
    EXPECT_EQ(layers.cloudImage ? std::string(*layers.cloudImage) : "", r.cloud ? w + r.cloud : "") << r.code;
    EXPECT_EQ(layers.precipitationImage ? std::string(*layers.precipitationImage) : "", r.fall ? w + r.fall : "")
        << r.code;
  }
}

TEST(WeatherCodeLayers, CodesOutsideTheTableHaveNoLayers) {
  for (const std::optional<int> code : {std::optional<int>(), std::optional<int>(4), std::optional<int>(50),
                                        std::optional<int>(-1), std::optional<int>(100)}) {
    EXPECT_EQ(weatherCodeLayers(code), WeatherCodeLayers{}) << code.value_or(-999);
  }
}

TEST(DayPictureCode, FogBecomesTheCloudOfTheDay) {
  EXPECT_EQ(dayPictureCode(45, 19.9), 0);
  EXPECT_EQ(dayPictureCode(45, 20), 2);
  EXPECT_EQ(dayPictureCode(48, 59.9), 2);
  EXPECT_EQ(dayPictureCode(48, 60), 3);
  EXPECT_EQ(dayPictureCode(61, 90), 61);
  EXPECT_EQ(dayPictureCode(std::nullopt, 90), std::nullopt);
}

}  // namespace
}  // namespace orvane::weather
