#include "weather/forecast/core/sight_line_assessment.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

ForecastHour hourWith(double low, std::optional<double> visibility = std::nullopt,
                      std::optional<double> aerosol = std::nullopt) {
  ForecastHour hour;
  hour.cloudLow = low;
  hour.visibilityKm = visibility;
  hour.aerosolOpticalDepth = aerosol;
  return hour;
}

TEST(SightLineAssessmentTest, HourVerdictsAtEveryLimit) {
  struct Case {
    double low;
    std::optional<double> visibility;
    std::optional<double> aerosol;
    Verdict verdict;
  };
  for (const Case& c : {Case{70, {}, {}, Verdict::fair}, Case{70.1, {}, {}, Verdict::poor},
                        Case{35, {}, {}, Verdict::good}, Case{35.1, {}, {}, Verdict::fair},
                        Case{0, 3, {}, Verdict::fair}, Case{0, 2.9, {}, Verdict::poor},
                        Case{0, 10, {}, Verdict::good}, Case{0, 9.9, {}, Verdict::fair},
                        Case{0, {}, 0.44, Verdict::good}, Case{0, {}, 0.45, Verdict::fair}}) {
    EXPECT_EQ(rateForecastHour(hourWith(c.low, c.visibility, c.aerosol)), c.verdict)
        << c.low << " " << c.visibility.value_or(-1) << " " << c.aerosol.value_or(-1);
  }
}

// A deck from 0 to `top` metres above sea level at every point.
std::vector<std::optional<CloudProfile>> deck(double top, double cover) {
  const CloudProfile column{{0, top, top + 1}, {cover, cover, 0}};
  return {std::nullopt, column, column, column};
}

const std::vector<double> kDistances{0, 20000, 55000, 100000};

TEST(SightLineAssessmentTest, ClearAngleIsTheFirstTenthAboveTheCloud) {
  const ForecastHour hour = hourWith(0);
  const SightLineAssessment clear = assessSightLine(hour, deck(500, 10), kDistances, 0, 0);
  EXPECT_EQ(clear.cover, 10);
  EXPECT_EQ(clear.clearAngle, 0);
  EXPECT_EQ(clear.verdict, Verdict::good);

  // 500 m high at 20 km: clear from atan(((500 + 1) - 20000²/12742000) / 20000) ≈ 1.34°,
  // the nearest point being the highest obstacle.
  const SightLineAssessment blocked = assessSightLine(hour, deck(500, 80), kDistances, 0, 0);
  EXPECT_EQ(blocked.cover, 80);
  EXPECT_NEAR(blocked.clearAngle, 1.4, 1e-9);
  EXPECT_EQ(blocked.verdict, Verdict::fair);
  // A body already 1 degree up needs 0.4 more: good.
  const SightLineAssessment higher = assessSightLine(hour, deck(500, 80), kDistances, 0, 1);
  EXPECT_NEAR(higher.clearAngle, 1.4, 1e-9);
  EXPECT_EQ(higher.verdict, Verdict::good);
  // A deck no angle within 5 degrees clears: the clear angle stops there, poor.
  const SightLineAssessment wall = assessSightLine(hour, deck(3000, 90), kDistances, 0, 0);
  EXPECT_NEAR(wall.clearAngle, 5, 1e-9);
  EXPECT_EQ(wall.verdict, Verdict::poor);
  // A negative start counts from the horizon.
  EXPECT_EQ(assessSightLine(hour, deck(500, 10), kDistances, 0, -2).clearAngle, 0);
  // Poor visibility decides whatever the cloud.
  EXPECT_EQ(assessSightLine(hourWith(0, 2), deck(500, 10), kDistances, 0, 0).verdict, Verdict::poor);
}

TEST(SightLineAssessmentTest, AfterglowFromTheHoursLayers) {
  ForecastHour hour;
  hour.cloudHigh = 10;
  hour.cloudMid = 10;  // upper cloud 10: nothing to light
  AfterglowAssessment none = assessAfterglowFromHour(hour);
  EXPECT_EQ(none.chance, Verdict::poor);
  EXPECT_FALSE(none.sunlit);
  EXPECT_FALSE(none.upperCloudGood);
  EXPECT_TRUE(none.pathClear);
  EXPECT_TRUE(none.cleanAir);

  hour.cloudHigh = 55;
  hour.cloudMid = 55;  // upper 55, clear low sky, clean air: score 1
  const AfterglowAssessment best = assessAfterglowFromHour(hour);
  EXPECT_EQ(best.chance, Verdict::good);
  EXPECT_TRUE(best.upperCloudGood);
  EXPECT_TRUE(best.sunlit);

  hour.cloudHigh = 100;
  hour.cloudMid = 95;  // upper 98: overcast
  hour.cloudLow = 41;
  hour.aerosolOpticalDepth = 0.6;
  const AfterglowAssessment overcast = assessAfterglowFromHour(hour);
  EXPECT_TRUE(overcast.upperOvercast);
  EXPECT_FALSE(overcast.upperCloudGood);
  EXPECT_FALSE(overcast.pathClear);
  EXPECT_FALSE(overcast.cleanAir);
  EXPECT_EQ(overcast.chance, Verdict::poor);

  const CloudCrossSection section = afterglowSectionFromHour(hour, overcast);
  EXPECT_EQ(section.mode, SectionMode::burn);
  EXPECT_EQ(section.distances, (std::vector<double>{0, 60000, 120000, 190000}));
  ASSERT_EQ(section.columns.size(), 4u);
  EXPECT_EQ(section.columns[3]->cover, (std::vector<double>{41, 41, 95, 95, 100, 100, 60}));
  EXPECT_EQ(section.peakHeight, 7600);
  EXPECT_FALSE(section.pathClear);
  hour.cloudHigh = 5;
  hour.cloudMid = 11;
  EXPECT_FALSE(afterglowSectionFromHour(hour, overcast).peakHeight.has_value()) << "below 12 % no peak";
}

TEST(SightLineAssessmentTest, AfterglowFromProfilesFollowsTheLightPath) {
  ForecastHour hour;
  // The observer's strongest upper cloud: 55 % at 9 km.
  const CloudProfile observer{{500, 3000, 6000, 9000}, {0, 10, 20, 55}};
  const CloudProfile clearPath{{500, 3000, 6000}, {0, 0, 0}};
  const CloudProfile blockedPath{{500, 5000, 6500}, {0, 95, 95}};
  const std::vector<double> distances{0, 60000, 120000, 190000};
  const AfterglowAssessment good = assessAfterglowFromProfiles(
      hour, observer, {observer, clearPath, clearPath, clearPath}, distances, 0);
  EXPECT_TRUE(good.sunlit);  // 9 km up stays lit with the Sun 3 degrees down
  EXPECT_TRUE(good.pathClear);
  EXPECT_TRUE(good.upperCloudGood);
  EXPECT_EQ(good.chance, Verdict::good);
  // 9000 − 60000 × tan 3° ≈ 5856 m at the first point: in the 95 % deck.
  // Score 0.5 + 0.35 × 0.05 + 0.15 ≈ 0.67 stays good, but the path is not clear.
  const AfterglowAssessment blocked = assessAfterglowFromProfiles(
      hour, observer, {observer, blockedPath, clearPath, clearPath}, distances, 0);
  EXPECT_FALSE(blocked.pathClear);
  EXPECT_EQ(blocked.chance, Verdict::good);
  // The same cloud at 6 km is in the shadow: upper score × 0.3, fair.
  const CloudProfile lowerPeak{{500, 3000, 6000, 9000}, {0, 10, 55, 20}};
  const AfterglowAssessment shaded = assessAfterglowFromProfiles(
      hour, lowerPeak, {lowerPeak, clearPath, clearPath, clearPath}, distances, 0);
  EXPECT_FALSE(shaded.sunlit);
  EXPECT_FALSE(shaded.upperCloudGood);
  EXPECT_EQ(shaded.chance, Verdict::good) << "0.15 + 0.35 + 0.15 = 0.65";
  // Without the observer's profile the hour decides.
  EXPECT_EQ(assessAfterglowFromProfiles(hour, std::nullopt, {}, distances, 0).sunlit, false);
}

}  // namespace
}  // namespace orvane::weather
