/*
 * Measures how far apart a train of satellites lies and decides whether it has dispersed.
 * dispersionOfPoints works on plain coordinate pairs, and assessTrainDispersion propagates records
 * to one instant before judging their spread.
 */
#include "aerospace/satellites/core/train_spread.h"

#include <gtest/gtest.h>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

TEST(TrainSpreadTest, TheSpreadDecidesByTotalOrAverage) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
    bool dispersed;
    double total;
  };
  std::vector<std::pair<double, double>> close25;
  for (int i = 0; i < 25; ++i) close25.emplace_back(0.0, 0.9 * i);
  // The three points are given as 2, 0, 1. In that order the gaps would add up to 3, so the
  // expected 2.0 needs them sorted first. The 25 points average 0.9, less than the three, but
  // their 24 gaps total 21.6.
  const std::vector<Case> cases = {
      {"two half a degree apart", {{0, 10.5}, {0, 10}}, false, 0.5},
      {"three a degree apart", {{0, 2}, {0, 0}, {0, 1}}, true, 2.0},
      {"25 points 0.9 degree apart", close25, true, 21.6},
  };
  for (const Case& c : cases) {
    const TrainDispersion d = dispersionOfPoints(c.points);
    EXPECT_EQ(d.dispersed, c.dispersed) << c.name;
    EXPECT_EQ(d.pointCount, static_cast<int>(c.points.size())) << c.name;
    EXPECT_NEAR(d.totalSeparation, c.total, 1e-9) << c.name;
    EXPECT_NEAR(d.averageSeparation, c.total / (c.points.size() - 1), 1e-9) << c.name;
  }
  const TrainDispersion one = dispersionOfPoints({{1, 2}});
  // One point has no gap to average, and it counts as dispersed.
  EXPECT_TRUE(one.dispersed);
  EXPECT_EQ(one.pointCount, 1);
  EXPECT_EQ(one.totalSeparation, 0);
}

TEST(TrainSpreadTest, RecordsThatDoNotPropagateAreLeftOut) {
  const std::string good =
      "STARLINK-1\n1 58000U 24001A   24122.50000000  .00001000  00000-0  10000-3 0  9991\n"
      "2 58000  53.0000 100.0000 0001000  90.0000 270.0000 15.06000000 12345\n";
  // Same orbit as the first, 0.1 degree ahead in mean anomaly.
  const std::string near =
      "STARLINK-2\n1 58001U 24001B   24122.50000000  .00001000  00000-0  10000-3 0  9991\n"
      "2 58001  53.0000 100.0000 0001000  90.0000 270.1000 15.06000000 12345\n";
  // A mean motion of 0 cannot be propagated.
  const std::string broken =
      "DEBRIS\n1 58002U 24001C   24122.50000000  .00001000  00000-0  10000-3 0  9991\n"
      "2 58002  53.0000 100.0000 0001000  90.0000 270.0000  0.00000000 12345\n";
  // All three records parse; the zero mean motion fails later, in propagation.
  const auto records = parseTleList(good + near + broken);
  // Day 122.5 of 2024 is this instant, so the records are judged at their own epoch.
  const TrainDispersion d = assessTrainDispersion(records, base::DateTime::utc(2024, 5, 1, 12));
  EXPECT_EQ(d.pointCount, 2);
  EXPECT_FALSE(d.dispersed);
  EXPECT_GT(d.totalSeparation, 0.0);
  EXPECT_LT(d.totalSeparation, 1.0);
  EXPECT_EQ(assessTrainDispersion({records[0]}, base::DateTime::utc(2024, 5, 1)).pointCount, 1);
}

}  // namespace
}  // namespace orvane::aerospace
