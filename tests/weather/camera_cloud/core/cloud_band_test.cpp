/*
 * Runs one table of the three cloud bands through the lookups for name, pressure level and usual
 * height, and reads each name back to its band.
 */
#include "weather/camera_cloud/core/cloud_band.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::weather {
namespace {

TEST(CloudBandTest, EachBandHasItsNamePressureLevelAndUsualHeight) {
  struct Row {
    CloudBand band;
    const char* name;
    int pressureLevel;  // hPa
    double height;      // m
  };
  const std::vector<Row> rows{
      {CloudBand::low, "low", 850, 1460},
      {CloudBand::mid, "mid", 600, 4200},
      {CloudBand::high, "high", 300, 9160},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cloudBandName(row.band), row.name);
    EXPECT_EQ(cloudBandFromName(row.name), row.band);
    EXPECT_EQ(cloudBandPressureLevel(row.band), row.pressureLevel);
    EXPECT_EQ(defaultCloudBandHeight(row.band), row.height);
  }
  // Bands compare by height through the order of their enumerators, so reordering those would
  // break this.
  EXPECT_LT(CloudBand::low, CloudBand::mid);
  EXPECT_LT(CloudBand::mid, CloudBand::high);
}

}  // namespace
}  // namespace orvane::weather
