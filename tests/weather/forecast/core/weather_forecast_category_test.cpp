/*
 * Pins down how variable keys are sorted into categories, which categories have daily variables,
 * when a date counts as archived, and which days and grid cell an archive load covers. Where the
 * answer depends on the current time, the tests pass a fixed now of noon on 15 June 2024, so the
 * expected values hold on whatever day they run. The archive steps feed each other: a date is
 * widened to a range of days, and the range becomes part of the load key.
 */
#include "weather/forecast/core/weather_forecast_category.h"

#include <gtest/gtest.h>

#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using C = WeatherForecastCategory;

TEST(WeatherForecastCategoryTest, EachKeyBelongsToTheCategoryOfItsFirstMatchingRule) {
  struct Case {
    const char* key;
    std::optional<C> category;  // none: in no category but all
  };
  // Keys that fit two rules guard the order of the rules: moving one can change their category
  // while the plain keys still pass.
  const Case cases[] = {
      {"lens_frost_risk", C::photography},
      {"contrail_score", C::photography},
      {"7timer_seeing", C::photography},
      {"7timer_transparency", C::photography},
      {"7TIMER_LIFTED_INDEX", C::photography},  // the first rule wins over "lifted_index"
      {"temperature_250hPa", std::nullopt},     // "hpa" wins over "temperature"
      {"cloud_cover_850hpa", std::nullopt},
      {"weather_code", C::basic},
      {"apparent_temperature", C::basic},
      {"dew_point_2m", C::basic},
      {"relative_humidity_2m", C::basic},
      {"wet_bulb_temperature_2m", C::basic},
      {"cloud_cover_low", C::basic},
      {"precipitation_probability", C::basic},
      {"rain_sum", C::basic},
      {"showers", C::basic},
      {"snowfall", C::basic},
      {"wind_speed_10m", C::basic},
      {"wind_gusts_10m", C::basic},
      {"comfortable_index", C::basic},
      {"visibility_mean", C::airQuality},
      {"pm10", C::airQuality},
      {"pm2_5", C::airQuality},
      {"dust", C::airQuality},
      {"aerosol_optical_depth", C::airQuality},
      {"us_aqi", C::airQuality},
      {"european_air_quality_index", C::airQuality},
      {"aq_pm10", C::airQuality},
      {"uv_index_max", C::advanced},
      {"vapour_pressure_deficit", C::advanced},
      {"total_column_integrated_water_vapour", C::advanced},
      {"surface_pressure", C::advanced},
      {"cape", C::advanced},
      {"convective_inhibition", C::advanced},
      {"lifted_index", C::advanced},
      {"et0_fao_evapotranspiration", C::advanced},
      {"freezing_level_height", C::advanced},
      {"boundary_layer_height", C::advanced},
      {"sunshine_duration", std::nullopt},
      {"is_day", std::nullopt},
  };
  for (const Case& c : cases) {
    // An empty category equals none of these four values, so a key without one must be refused by
    // each of them. For the other keys just one comparison is true, so a key sitting in two
    // categories fails here.
    for (C category : {C::basic, C::photography, C::airQuality, C::advanced}) {
      EXPECT_EQ(isVariableInCategory(c.key, category), c.category == category) << c.key;
    }
    EXPECT_TRUE(isVariableInCategory(c.key, C::all)) << c.key;
  }
}

TEST(WeatherForecastCategoryTest, OnlyPhotographyLacksDailyVariables) {
  EXPECT_TRUE(categoryHasDailyVariable(C::all));
  EXPECT_TRUE(categoryHasDailyVariable(C::basic));
  EXPECT_TRUE(categoryHasDailyVariable(C::airQuality));  // visibility_max, _min, _mean
  EXPECT_TRUE(categoryHasDailyVariable(C::advanced));
  EXPECT_FALSE(categoryHasDailyVariable(C::photography));
}

TEST(WeatherForecastCategoryTest, DatesMoreThanSixDaysBackAreArchiveDates) {
  const DateTime now = DateTime::local(2024, 6, 15, 12, 0);
  EXPECT_TRUE(isArchiveDate(DateTime::local(2024, 6, 8, 12, 0), now));    // 7 days ago
  EXPECT_TRUE(isArchiveDate(DateTime::local(2024, 6, 9, 11, 59), now));   // just over 6 days
  EXPECT_FALSE(isArchiveDate(DateTime::local(2024, 6, 9, 12, 0), now));  // exactly 6 days: live
  EXPECT_FALSE(isArchiveDate(DateTime::local(2024, 6, 10, 12, 0), now));  // 5 days ago
  // A date after now, here four and a half days ahead, is not archived either.
  EXPECT_FALSE(isArchiveDate(DateTime::local(2024, 6, 20), now));
}

TEST(WeatherForecastCategoryTest, ArchiveRangeSpansEightDaysEachSideButEndsYesterday) {
  // The time of day is dropped before counting: 17:30 on 8 June gives a start at midnight on 31
  // May, eight days earlier.
  const DateTime now = DateTime::local(2024, 6, 15, 12, 0);
  // 7 days ago: the range would end on the 16th, so it ends yesterday.
  EXPECT_EQ(archiveRange(DateTime::local(2024, 6, 8, 17, 30), now),
            (ArchiveRange{DateTime::local(2024, 5, 31), DateTime::local(2024, 6, 14)}));
  // Far back: the full sixteen days, across a month end.
  EXPECT_EQ(archiveRange(DateTime::local(2024, 3, 3, 23, 59), now),
            (ArchiveRange{DateTime::local(2024, 2, 24), DateTime::local(2024, 3, 11)}));
  // An end exactly at yesterday's midnight stays.
  EXPECT_EQ(archiveRange(DateTime::local(2024, 6, 6, 1), now).end, DateTime::local(2024, 6, 14));
}

TEST(WeatherForecastCategoryTest, ArchiveKeysJoinUnpaddedDatesAndTheGridCell) {
  // The hour is dropped, so 15:00 on 7 March gives the same text as midnight.
  EXPECT_EQ(dateKeyText(DateTime::local(2024, 3, 7, 15)), "2024-3-7");
  const ArchiveRange range{DateTime::local(2024, 2, 24), DateTime::local(2024, 3, 11)};
  // The cells are 0.05 degrees wide: 47.376 / 0.05 = 947.52 rounds to 948, and 8.541 / 0.05 =
  // 170.82 rounds to 171.
  EXPECT_EQ(archiveLoadKey(range, 47.376, 8.541), "2024-2-24|2024-3-11|948|171");
  // Halves away from zero on both sides of the origin.
  EXPECT_EQ(archiveLoadKey(range, 0.025, -0.025), "2024-2-24|2024-3-11|1|-1");
  // 0.0249 / 0.05 = 0.498 is short of a half, so both values round to 0, and the negative one must
  // print without a minus sign.
  EXPECT_EQ(archiveLoadKey(range, 0.0249, -0.0249), "2024-2-24|2024-3-11|0|0");
}

}  // namespace
}  // namespace orvane::weather
