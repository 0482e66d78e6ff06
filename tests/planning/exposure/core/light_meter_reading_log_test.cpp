/*
 * Exports logged light meter readings as CSV and names the file after the time of export. The text
 * is a fixed header followed by one line per reading in the order of the log, with numbers written
 * through csvNumber. The last test covers the separate rule by which a chart's scale grows with
 * its content.
 */
#include "planning/exposure/core/light_meter_reading_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

using base::DateTime;

// Position and sky angles are the same for all readings. Their extra digits, such as -12.3456,
// show the rounding to three decimals, while the coordinates keep six.
LightMeterReading reading(DateTime time, double lux, double ev) {
  return {.time = time, .lux = lux, .ev100 = ev, .latitude = 47.376887, .longitude = -8.541694,
          .sunAltitude = -12.3456, .sunAzimuth = 301.5, .moonAltitude = 20, .moonAzimuth = 95.0004};
}

TEST(LightMeterCsv, HeaderThenOneQuotedTimeLinePerReading) {
  const std::vector<LightMeterReading> log = {reading(DateTime::utc(2024, 6, 1, 21, 5, 7), 1250, 8.9658),
                                              reading(DateTime::utc(2024, 1, 2, 3, 4, 5), 0.5, -2.3219)};
  EXPECT_EQ(buildLightMeterCsv(log),
            "time,lux,ev100,latitude,longitude,sun_altitude,sun_azimuth,moon_altitude,moon_azimuth\n"
            "\"2024-06-01 21:05:07\",1250.000,8.966,47.376887,-8.541694,-12.346,301.500,20.000,95.000\n"
            "\"2024-01-02 03:04:05\",0.500,-2.322,47.376887,-8.541694,-12.346,301.500,20.000,95.000\n");
  // An empty log still gives the header, so the file has its columns.
  EXPECT_EQ(buildLightMeterCsv({}),
            "time,lux,ev100,latitude,longitude,sun_altitude,sun_azimuth,moon_altitude,moon_azimuth\n");
}

TEST(LightMeterCsv, NumberFormsForNanInfinityAndHugeValues) {
  EXPECT_EQ(csvNumber(std::nan(""), 3), "NaN");
  EXPECT_EQ(csvNumber(std::numeric_limits<double>::infinity(), 3), "Infinity");
  EXPECT_EQ(csvNumber(-std::numeric_limits<double>::infinity(), 3), "-Infinity");
  // From 1e21 on the number switches to the exponent form and ignores the requested decimals;
  // 9.99e20 is still written out in full.
  EXPECT_EQ(csvNumber(1e21, 3), "1e+21");
  EXPECT_EQ(csvNumber(-2.5e22, 3), "-2.5e+22");
  EXPECT_EQ(csvNumber(9.99e20, 3), "999000000000000000000.000");
  EXPECT_EQ(csvNumber(-1.5, 6), "-1.500000");
}

TEST(LightMeterCsv, FileNameIsZeroPaddedExportTime) {
  EXPECT_EQ(lightMeterCsvFileName(DateTime::utc(2024, 6, 1, 21, 5, 7)), "orvane_light_meter_20240601_210507.csv");
  EXPECT_EQ(lightMeterCsvFileName(DateTime::utc(2025, 1, 9, 0, 0, 3)), "orvane_light_meter_20250109_000003.csv");
}

TEST(LightMeterChartCapacity, DoublesAtThreeQuartersOfTheScale) {
  // Three quarters of 50 is 37.5, so 37 still fits and 38 doubles the scale. At 100 the limit is
  // met exactly by 75, which already counts as reached.
  EXPECT_EQ(grownChartCapacity(50, 37), 50);
  EXPECT_EQ(grownChartCapacity(50, 38), 100);
  EXPECT_EQ(grownChartCapacity(100, 74), 100);
  EXPECT_EQ(grownChartCapacity(100, 75), 200);
  EXPECT_EQ(grownChartCapacity(50, 0), 50);
}

}  // namespace
}  // namespace orvane::planning
