/*
 * Checks what a forecast answers for one band: where its height came from, which height in metres
 * counts, and what share of the requested cells holds a cover value.
 */
#include "weather/camera_cloud/core/cloud_layer_forecast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

TEST(CloudLayerForecast, TheHeightSourceIsTheUsersBeforeThePressureLevels) {
  CloudLayerForecast forecast;
  forecast.manualBands = {CloudBand::low};
  forecast.pressureLevelBands = {CloudBand::low, CloudBand::mid};
  // Low stands in both lists and the manual one wins; high stands in neither, which makes it an
  // estimate.
  EXPECT_EQ(forecast.heightSource(CloudBand::low), CloudHeightSource::manual);
  EXPECT_EQ(forecast.heightSource(CloudBand::mid), CloudHeightSource::pressureLevel);
  EXPECT_EQ(forecast.heightSource(CloudBand::high), CloudHeightSource::defaultEstimate);
  // A height that is no number falls back to the band's usual one.
  forecast.bandHeights = {{CloudBand::low, 1'234}, {CloudBand::mid, std::nan("")}};
  EXPECT_EQ(cloudLevelHeightMeters(forecast, CloudBand::low), 1'234);
  EXPECT_EQ(cloudLevelHeightMeters(forecast, CloudBand::mid), 4'200);
  EXPECT_EQ(cloudLevelHeightMeters(forecast, CloudBand::high), 9'160);
}

TEST(CloudLayerForecast, TheCoverageCountsTheCellsAskedThatHaveTheBandsCover) {
  CloudLayerForecast forecast;
  EXPECT_EQ(forecast.coverageFraction(CloudBand::low), 0);  // nothing asked
  forecast.cellCount = 4;  // one of them not sampled at all
  forecast.grid.cells[cloudGridKey(0, 0)].values = {10.0, std::nullopt, 0.0};
  forecast.grid.cells[cloudGridKey(0, 1)].values = {20.0, std::nan(""), 0.0};
  forecast.grid.cells[cloudGridKey(1, 0)].values = {std::nullopt, 5.0, 0.0};
  // The divisor is cellCount, 4, not the 3 cells stored. Low has 10 and 20: 2/4. Mid has only 5,
  // since nullopt and NaN don't count: 1/4. High has three zeros, which are values too: 3/4.
  EXPECT_DOUBLE_EQ(forecast.coverageFraction(CloudBand::low), 0.5);
  EXPECT_DOUBLE_EQ(forecast.coverageFraction(CloudBand::mid), 0.25);
  EXPECT_DOUBLE_EQ(forecast.coverageFraction(CloudBand::high), 0.75);
}

}  // namespace
}  // namespace orvane::weather
