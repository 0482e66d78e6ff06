#include "planning/eclipse_planner/core/eclipse_sky_condition.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600 * 1000;
constexpr std::int64_t kMinute = 60 * 1000;

TEST(AtmosphereFromForecastHourTest, ExtinctionFromAerosolThenVisibilityThenTheDefault) {
  struct Case {
    std::optional<double> aod, humidity, visibility;
    double extinction;
  };
  const Case cases[] = {
      {0.2, std::nullopt, 10, 1.086 * 0.2 + 0.12},  // the aerosol wins over the visibility
      {std::nullopt, std::nullopt, 10, 0.3 + 0.12},
      {std::nullopt, std::nullopt, 0, 0.08 + 0.12},  // a zero visibility is not used
      {std::nullopt, std::nullopt, std::nullopt, 0.08 + 0.12},
      {0.1, 80, std::nullopt, 0.1086 + 0.12},          // 80 % adds nothing
      {0.1, 90, std::nullopt, 0.1086 + 0.12 + 0.05},   // half way to 100 %
      {0.1, 100, std::nullopt, 0.1086 + 0.12 + 0.1},
      {2.0, 100, std::nullopt, 1.5},                    // the base stops at 1.3, the sum at 1.5
      {1.5, std::nullopt, std::nullopt, 1.3 + 0.12},
      {0.0, std::nullopt, std::nullopt, 0.12},
      {-1.0, std::nullopt, std::nullopt, 0.12},         // a negative depth is clamped to 0
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(atmosphereFromForecastHour(c.aod, c.humidity, c.visibility, 0, 0, 0).extinctionCoefficient,
                c.extinction, 1e-12);
  }
  // The lower clamp of 0.1 is never reached from above 0.12; a tiny
  // visibility sends the base to its 1.3 cap.
  EXPECT_NEAR(atmosphereFromForecastHour(std::nullopt, std::nullopt, 0.5, 0, 0, 0).extinctionCoefficient, 1.42, 1e-12);
}

TEST(AtmosphereFromForecastHourTest, CloudLossAndHeavyCloudFromTheCover) {
  struct Case {
    double high, low, mid, loss;
    bool heavy;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false},
      {100, 0, 0, 2, false},
      {0, 100, 0, 7, true},
      {0, 0, 100, 4, true},          // exactly 4: heavy
      {0, 0, 99, 3.96, false},       // just under
      {50, 40, 30, 1 + 2.8 + 1.2, true},
      {100, 100, 100, 9, true},      // 13 clamped to 9
  };
  for (const Case& c : cases) {
    const AtmosphereEstimate a = atmosphereFromForecastHour(std::nullopt, std::nullopt, std::nullopt, c.high, c.low, c.mid);
    EXPECT_NEAR(a.cloudDimmingEv, c.loss, 1e-12) << c.high << " " << c.low << " " << c.mid;
    EXPECT_EQ(a.heavyCloud, c.heavy) << c.high << " " << c.low << " " << c.mid;
  }
}

TEST(NearestForecastHourTest, TheNearestWithinThreeHoursAndTheLaterOfATie) {
  const std::int64_t t0 = 1'700'000'000'000;
  const std::vector<std::int64_t> hours = {t0, t0 + kHour, t0 + 2 * kHour};
  // Half an hour after the first hour: equally near the first two, the later wins.
  EXPECT_EQ(nearestForecastHour(hours, t0 + kHour / 2), std::optional<std::size_t>(1));
  EXPECT_EQ(nearestForecastHour(hours, t0 + kHour + 10 * kMinute), std::optional<std::size_t>(1));
  // Exactly 3 h after the last hour: still used; 3 h 1 min: none.
  EXPECT_EQ(nearestForecastHour(hours, t0 + 5 * kHour), std::optional<std::size_t>(2));
  EXPECT_EQ(nearestForecastHour(hours, t0 + 5 * kHour + kMinute), std::nullopt);
  EXPECT_EQ(nearestForecastHour(hours, t0 - 3 * kHour), std::optional<std::size_t>(0));
  EXPECT_EQ(nearestForecastHour(hours, t0 - 3 * kHour - kMinute), std::nullopt);
  EXPECT_EQ(nearestForecastHour({}, t0), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
