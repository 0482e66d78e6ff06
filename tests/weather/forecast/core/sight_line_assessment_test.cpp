#include "weather/forecast/core/sight_line_assessment.h"

#include <gtest/gtest.h>

#include <cmath>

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

ForecastHour layers(double high, double mid, double low, std::optional<double> aerosol = std::nullopt) {
  ForecastHour hour;
  hour.cloudHigh = high;
  hour.cloudMid = mid;
  hour.cloudLow = low;
  hour.aerosolOpticalDepth = aerosol;
  return hour;
}

TEST(SightLineAssessmentTest, SingleHourBurnLimitsOnBothSides) {
  // The worked sky: a = 20, low 10, clean air: r ≈ 0.364, s = 0.9, o ≈ 0.647.
  const AfterglowAssessment worked = assessAfterglowFromHour(layers(20, 20, 10));
  EXPECT_EQ(worked.chance, Verdict::good);
  EXPECT_FALSE(worked.upperCloudGood) << "20 is below 25";
  EXPECT_TRUE(worked.sunlit);

  struct Case {
    const char* what;
    ForecastHour hour;
    Verdict chance;
    bool canvas, overcast, lit, path, clean;
  };
  // a = 0.6 high + 0.4 mid; with high = mid = a the canvas cover is a itself.
  const std::vector<Case> cases{
      {"a 11.9: no canvas", layers(11.9, 11.9, 0), Verdict::poor, false, false, false, true, true},
      {"a 12: lit canvas", layers(12, 12, 0), Verdict::good, false, false, true, true, true},
      {"a 24.9", layers(24.9, 24.9, 0), Verdict::good, false, false, true, true, true},
      {"a 25", layers(25, 25, 0), Verdict::good, true, false, true, true, true},
      {"a 85", layers(85, 85, 0), Verdict::good, true, false, true, true, true},
      {"a 85.1", layers(85.1, 85.1, 0), Verdict::good, false, false, true, true, true},
      {"a 92", layers(92, 92, 0), Verdict::good, false, false, true, true, true},
      {"a 92.1", layers(92.1, 92.1, 0), Verdict::good, false, true, true, true, true},
      {"low 40", layers(55, 55, 40), Verdict::good, true, false, true, true, true},
      {"low 40.1", layers(55, 55, 40.1), Verdict::good, true, false, true, false, true},
      {"aod 0.34", layers(55, 55, 0, 0.34), Verdict::good, true, false, true, true, true},
      {"aod 0.35", layers(55, 55, 0, 0.35), Verdict::good, true, false, true, true, false},
      // o = 0.5 r + 0.35 s + 0.15 l; with low 100 (s 0) and clean air o = 0.5 r + 0.15:
      // a 49.6 gives 0.6009 good, 49.4 0.5991 fair; a 25.4 gives 0.3809 fair, 25.2 0.3791 poor.
      {"o 0.6009", layers(49.6, 49.6, 100), Verdict::good, true, false, true, false, true},
      {"o 0.5991", layers(49.4, 49.4, 100), Verdict::fair, true, false, true, false, true},
      {"o 0.3809", layers(25.4, 25.4, 100), Verdict::fair, true, false, true, false, true},
      {"o 0.3791", layers(25.2, 25.2, 100), Verdict::poor, true, false, true, false, true},
      // a = 100 (r 0.182), low 100 (s 0): 0.091 + 0.15 = 0.241 poor.
      {"o 0.24", layers(100, 100, 100), Verdict::poor, false, true, true, false, true},
      // a = 55, low 100, aod 0.6 (l 0): o = 0.5: fair; with l 0.5 (aod 0.59): 0.575 fair; clean 0.65 good.
      {"o 0.5", layers(55, 55, 100, 0.6), Verdict::fair, true, false, true, false, false},
      {"o 0.575", layers(55, 55, 100, 0.59), Verdict::fair, true, false, true, false, false},
      {"o 0.65", layers(55, 55, 100), Verdict::good, true, false, true, false, true},
      // a = 27.5 (r 0.5), low 100: 0.25 + 0.15 = 0.40 fair; with aod 0.6: 0.25 poor.
      {"o 0.40", layers(27.5, 27.5, 100), Verdict::fair, true, false, true, false, true},
      {"o 0.25", layers(27.5, 27.5, 100, 0.6), Verdict::poor, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    const AfterglowAssessment a = assessAfterglowFromHour(c.hour);
    EXPECT_EQ(a.chance, c.chance) << c.what;
    EXPECT_EQ(a.upperCloudGood, c.canvas) << c.what;
    EXPECT_EQ(a.upperOvercast, c.overcast) << c.what;
    EXPECT_EQ(a.sunlit, c.lit) << c.what;
    EXPECT_EQ(a.pathClear, c.path) << c.what;
    EXPECT_EQ(a.cleanAir, c.clean) << c.what;
  }
  // The section drawn without profiles: the hour's layers at four distances, the 3-degree ray.
  const CloudCrossSection section = afterglowSectionFromHour(layers(50, 30, 10), worked);
  EXPECT_EQ(section.rayStartAngle, 3);
  EXPECT_EQ(section.siteElevation, 0);
  EXPECT_EQ(section.clearAngle, 0);
  EXPECT_FALSE(section.terrain.has_value());
  EXPECT_EQ(section.columns[0]->heightsMetres, (std::vector<double>{600, 1600, 2800, 5200, 7600, 10500, 12000}));
}

// An observer column whose only cloud is `cover` % at `height` metres.
CloudProfile canvasAt(double height, double cover) { return CloudProfile{{height - 1, height, height + 1}, {0, cover, 0}}; }

TEST(SightLineAssessmentTest, ProfileBurnLimitsOnBothSides) {
  const ForecastHour hour;  // clean air
  const std::vector<double> distances{0, 60000, 120000, 190000};
  const CloudProfile clear{{0, 13000}, {0, 0}};
  const std::vector<std::optional<CloudProfile>> clearPath{std::nullopt, clear, clear, clear};
  const auto burn = [&](double height, double cover, double base = 0) {
    return assessAfterglowFromProfiles(hour, canvasAt(height + base, cover), clearPath, distances, base);
  };
  // δ = acos(R / (R + h)) reaches 3° at h ≈ 8743.6 m above the base.
  EXPECT_FALSE(burn(8743, 55).sunlit);
  EXPECT_TRUE(burn(8744, 55).sunlit);
  EXPECT_TRUE(burn(8744, 55, 1500).sunlit) << "the height counts from the base";
  // A canvas at the band's foot, 2500 m above the base (δ ≈ 1.6°), counts 0.3 of its
  // weight: 0.5 × 0.3 + 0.35 + 0.15 = 0.65.
  const AfterglowAssessment low = burn(2500, 55, 1000);
  EXPECT_FALSE(low.sunlit);
  EXPECT_FALSE(low.upperCloudGood);
  EXPECT_EQ(low.chance, Verdict::good);

  struct Case {
    double cover;
    Verdict chance;
    bool canvas, overcast;
  };
  // Lit canvas at 9 km, clear path, clean air: t = 0.5 g + 0.5, good from g = 0.1.
  const std::vector<Case> cases{
      {11.9, Verdict::fair, false, false},  // g 0: t 0.5
      {12, Verdict::good, false, false},    // g 0.218: t 0.609
      {19.9, Verdict::good, false, false},
      {20, Verdict::good, true, false},
      {88, Verdict::good, true, false},
      {88.1, Verdict::good, false, false},
      {92, Verdict::good, false, false},
      {92.1, Verdict::good, false, true},  // g 0.25: t 0.625
  };
  for (const Case& c : cases) {
    const AfterglowAssessment a = burn(9000, c.cover);
    EXPECT_EQ(a.chance, c.chance) << c.cover;
    EXPECT_EQ(a.upperCloudGood, c.canvas) << c.cover;
    EXPECT_EQ(a.upperOvercast, c.overcast) << c.cover;
  }
  // The verdict limits through the path cover e (P = (100 − e) / 100).
  const auto through = [&](double canvasHeight, double pathCover, std::optional<double> aerosol) {
    ForecastHour air;
    air.aerosolOpticalDepth = aerosol;
    const CloudProfile path{{0, 13000}, {pathCover, pathCover}};
    return assessAfterglowFromProfiles(air, canvasAt(canvasHeight, 55), {std::nullopt, path, path, path}, distances,
                                       0)
        .chance;
  };
  // Lit, hazy (l 0): t = 0.5 + 0.35 P: e 85 gives 0.5525 good, e 86 gives 0.549 fair.
  EXPECT_EQ(through(9000, 85, 0.6), Verdict::good);
  EXPECT_EQ(through(9000, 86, 0.6), Verdict::fair);
  // Dark (3 km, δ ≈ 1.76°), clean: t = 0.15 + 0.35 P + 0.15: e 91 gives 0.3315 fair, e 92 gives 0.328 poor.
  EXPECT_EQ(through(3000, 91, std::nullopt), Verdict::fair);
  EXPECT_EQ(through(3000, 92, std::nullopt), Verdict::poor);
}

TEST(SightLineAssessmentTest, TheCorridorScanSkipsTheObserverAndStopsBelowTheBase) {
  const ForecastHour hour;
  const std::vector<double> distances{0, 60000, 120000, 190000};
  const double tan3 = std::tan(3 * 3.14159265358979323846 / 180);
  const CloudProfile observer = canvasAt(9000, 55);
  const CloudProfile deck{{0, 12999, 13000}, {100, 100, 100}};
  const CloudProfile clear{{0, 13000}, {0, 0}};
  // A full deck over the observer alone does not block the path.
  EXPECT_TRUE(assessAfterglowFromProfiles(hour, observer, {deck, clear, clear, clear}, distances, 0).pathClear);
  // A full deck at the first point does: e = 100, P = 0, t = 0.5 + 0.15 = 0.65.
  const AfterglowAssessment blocked =
      assessAfterglowFromProfiles(hour, observer, {observer, deck, clear, clear}, distances, 0);
  EXPECT_FALSE(blocked.pathClear);
  // P ≥ 0.55 is clear: a path cover of 45 % on the ray passes, 45.1 % does not.
  const CloudProfile haze45{{0, 13000}, {45, 45}};
  const CloudProfile haze451{{0, 13000}, {45.1, 45.1}};
  EXPECT_TRUE(assessAfterglowFromProfiles(hour, observer, {observer, haze45, clear, clear}, distances, 0).pathClear);
  EXPECT_FALSE(assessAfterglowFromProfiles(hour, observer, {observer, haze451, clear, clear}, distances, 0).pathClear);
  // The ray from 9000 m falls to f = 9000 − d tan 3°; the scan stops once f is below base − 200.
  // Put the deck at the last point and choose the base so that f there is just above or below it.
  const double fLast = 9000 - 190000 * tan3;
  const auto lastDeck = [&](double base) {
    return assessAfterglowFromProfiles(hour, observer, {observer, clear, clear, deck}, distances, base).pathClear;
  };
  EXPECT_FALSE(lastDeck(fLast + 199)) << "f is 199 m under the base: still scanned";
  EXPECT_TRUE(lastDeck(fLast + 201)) << "f is 201 m under the base: the scan has stopped";
}

TEST(SightLineAssessmentTest, HorizonCheckLimitsOnBothSides) {
  const std::vector<double> distances{0, 20000, 55000, 100000};
  const auto layer = [](double cover) {
    const CloudProfile column{{0, 100000}, {cover, cover}};
    return std::vector<std::optional<CloudProfile>>{column, column, column, column};
  };
  // A sight line below 15 % keeps the start altitude.
  const SightLineAssessment clear = assessSightLine(hourWith(0), layer(14.9), distances, 0, 0);
  EXPECT_EQ(clear.clearAngle, 0);
  EXPECT_EQ(clear.verdict, Verdict::good);
  // 15 % everywhere up to 5° above: start + 5, poor.
  const SightLineAssessment wall = assessSightLine(hourWith(0), layer(15), distances, 0, 1);
  EXPECT_NEAR(wall.clearAngle, 6, 1e-9);
  EXPECT_EQ(wall.verdict, Verdict::poor);
  // Without profiles nothing is met.
  EXPECT_EQ(assessSightLine(hourWith(0), {std::nullopt, std::nullopt}, {0, 20000}, 0, 0).cover, 0);

  // The verdict from the climb r, the visibility v and the aerosols τ. A deck
  // up to `top` metres at 20 km only (the nearest point decides the climb).
  const auto climb = [&](double top, const ForecastHour& hour) {
    const CloudProfile deck{{0, top, top + 0.001}, {90, 90, 0}};
    const CloudProfile none{{0, 1}, {0, 0}};
    return assessSightLine(hour, {std::nullopt, deck, none, none}, distances, 0, 0);
  };
  // A clearance of exactly k tenths needs a deck top between the lines at (k−1) and k tenths.
  const auto topFor = [&](double degrees) {
    return 20000 * std::tan(degrees * 3.14159265358979323846 / 180) + 20000.0 * 20000.0 / 12742000 - 0.01;
  };
  struct Case {
    double clearance;
    ForecastHour hour;
    Verdict verdict;
  };
  const std::vector<Case> cases{
      {0.4, hourWith(0), Verdict::good},          {0.5, hourWith(0), Verdict::fair},
      {1.9, hourWith(0), Verdict::fair},          {2.0, hourWith(0), Verdict::poor},
      {0.1, hourWith(0, 3), Verdict::fair},       {0.1, hourWith(0, 2.99), Verdict::poor},
      {0.1, hourWith(0, 10), Verdict::good},      {0.1, hourWith(0, 9.99), Verdict::fair},
      {0.1, hourWith(0, {}, 0.44), Verdict::good}, {0.1, hourWith(0, {}, 0.45), Verdict::fair},
      {0.1, hourWith(0, {}, {}), Verdict::good},  // no visibility counts as 99 km
  };
  for (const Case& c : cases) {
    const SightLineAssessment a = climb(topFor(c.clearance), c.hour);
    EXPECT_NEAR(a.clearAngle, c.clearance, 1e-9) << c.clearance;
    EXPECT_EQ(a.verdict, c.verdict) << c.clearance << " " << c.hour.visibilityKm.value_or(-1) << " "
                                    << c.hour.aerosolOpticalDepth.value_or(-1);
  }
  // The worst cloud is taken at the disk's own altitude, even below the horizon.
  const CloudProfile lowDeck{{-400, -300, -299.999}, {80, 80, 0}};
  const SightLineAssessment dipped =
      assessSightLine(hourWith(0), {std::nullopt, lowDeck, lowDeck, lowDeck}, distances, 0, -1);
  EXPECT_EQ(dipped.cover, 80);
}

}  // namespace
}  // namespace orvane::weather
