// The cloud-sea hourly strip's bar and label geometry and the verdict of a
// bar's score, on both sides of each limit.
#include "planning/summits/core/cloud_sea_hourly_chart.h"

#include <gtest/gtest.h>

#include "planning/summits/core/cloud_sea_day.h"

namespace orvane::planning {
namespace {

TEST(CloudSeaHourlyChart, VerdictLimitsOfABarsScore) {
  struct Case {
    double score;
    CloudSeaVerdict verdict;
  };
  const Case cases[] = {{1, CloudSeaVerdict::excellent},     {0.88, CloudSeaVerdict::excellent},
                        {0.8799, CloudSeaVerdict::good},     {0.72, CloudSeaVerdict::good},
                        {0.7199, CloudSeaVerdict::possible}, {0.45, CloudSeaVerdict::possible},
                        {0.4499, CloudSeaVerdict::poor},     {0, CloudSeaVerdict::poor}};
  for (const Case& c : cases) EXPECT_EQ(cloudSeaDayVerdict(c.score), c.verdict) << c.score;
}

TEST(CloudSeaHourlyChart, BarsOnA480PixelChart) {
  EXPECT_DOUBLE_EQ(cloudSeaBarWidth(480), 17);
  EXPECT_DOUBLE_EQ(cloudSeaBarRadius(480), 3);
  EXPECT_DOUBLE_EQ(cloudSeaBarWidth(48), 3);  // never under 3
  EXPECT_DOUBLE_EQ(cloudSeaBarRadius(48), 1.5);
  EXPECT_DOUBLE_EQ(cloudSeaBarHeight(0), 5);
  EXPECT_DOUBLE_EQ(cloudSeaBarHeight(1), 28);
  struct Case {
    double hour, minute, left;
  };
  const Case cases[] = {{23, 30, 461.5}, {23, 45, 462}, {0, 0, 1}, {0, 30, 1.5}, {12, 0, 231.5}};
  for (const Case& c : cases) {
    const std::optional<double> left = cloudSeaBarLeft(c.hour, c.minute, 480);
    ASSERT_TRUE(left) << c.hour << ":" << c.minute;
    EXPECT_DOUBLE_EQ(*left, c.left) << c.hour << ":" << c.minute;
  }
}

TEST(CloudSeaHourlyChart, ChartsTooNarrowForABarOrALabelSkipThem) {
  // A bar is 3 wide: 5 px holds it at x = 1, 4.9 px does not.
  ASSERT_TRUE(cloudSeaBarLeft(12, 0, 5));
  EXPECT_DOUBLE_EQ(*cloudSeaBarLeft(12, 0, 5), 1);
  EXPECT_FALSE(cloudSeaBarLeft(12, 0, 4.9));
  EXPECT_FALSE(cloudSeaAxisLabelLeft(12, 20, 19.9));
  EXPECT_TRUE(cloudSeaAxisLabelLeft(12, 20, 20));
}

TEST(CloudSeaHourlyChart, AxisLabelsStayInsideTheChart) {
  EXPECT_DOUBLE_EQ(*cloudSeaAxisLabelLeft(0, 14, 480), 0);     // "00" starts at the left edge
  EXPECT_DOUBLE_EQ(*cloudSeaAxisLabelLeft(24, 14, 480), 466);  // "24" ends at the right edge
  EXPECT_DOUBLE_EQ(*cloudSeaAxisLabelLeft(6, 14, 480), 113);
  EXPECT_DOUBLE_EQ(*cloudSeaAxisLabelLeft(12, 14, 480), 233);
}

}  // namespace
}  // namespace orvane::planning
