/*
 * Feeds small hand-made soundings to the parcel analysis and checks the status, the optional
 * levels and the energies that come back. Rows of L pass through levelsOf into analyseParcel,
 * while the saturation, condensation and moist-ascent helpers are also tested on their own against
 * formulas or round trips. The two base tables run upwards from the ground, with pressure falling
 * and height rising, and the failure tests copy kStable and alter rows of the copy. The tables are
 * constant, so the tests do not depend on their order.
 */
#include "weather/forecast/core/sounding_parcel_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace orvane::weather {
namespace {

using map::SoundingLevel;
using Quality = SoundingConvectionQuality;

// Shorthand for one level, so that a sounding reads as a table: pressure in hPa, height, then
// temperature and dew point in °C.
struct L {
  double p, h, t;
  std::optional<double> td;
};

// Keeps the row order and checks nothing, so that deliberately bad rows reach the analysis
// unchanged.
std::vector<SoundingLevel> levelsOf(const std::vector<L>& rows) {
  std::vector<SoundingLevel> levels;
  for (const L& r : rows) levels.push_back({.pressure = r.p, .height = r.h, .temperature = r.t, .dewPoint = r.td});
  return levels;
}

// A moist summer afternoon: a warm, humid surface under a cooling column
// with a stratosphere above 200 hPa.
const std::vector<L> kUnstable{{1000, 100, 30, 22},  {950, 540, 26, 20},    {900, 1000, 22.5, 18},
                               {850, 1480, 19, 14},  {700, 3100, 8, 0},     {600, 4400, 0, -10},
                               {500, 5800, -9, -20}, {400, 7400, -20, -32}, {300, 9400, -35, -45},
                               {250, 10600, -45, -55}, {200, 12000, -55, -65}, {150, 13800, -50, -70},
                               {100, 16300, -50, -75}};

// Warm air aloft: the lifted parcel stays colder than its surroundings.
const std::vector<L> kStable{{1000, 100, 10, 5},  {950, 520, 14, 0},  {900, 960, 16, -2}, {850, 1430, 15, -5},
                             {700, 3000, 8, -12}, {500, 5700, -5, -25}, {400, 7300, -12, -30}};

TEST(SoundingParcelAnalysisTest, SaturationAndMixingRatio) {
  EXPECT_DOUBLE_EQ(saturationVapourPressure(273.16), 6.112);
  // Tabulated saturation pressures over water (WMO): 23.39 hPa at 20 °C, 42.47 at 30 °C;
  // the form with constant heat capacities runs about 0.3 % low at 30 °C.
  EXPECT_NEAR(saturationVapourPressure(293.15), 23.39, 0.05);
  EXPECT_NEAR(saturationVapourPressure(303.15), 42.47, 0.2);
  // The expected ratio reuses the computed es, so the next check covers only the mixing formula
  // and not the accuracy of es.
  const double es = saturationVapourPressure(293.15);
  EXPECT_DOUBLE_EQ(saturationMixingRatio(1000, 293.15), 0.6219569100577033 * es / (1000 - es));
  // At 20 °C es is about 23.4 hPa, more than the 20 hPa of air pressure, so p - es would be
  // negative and the ratio meaningless.
  EXPECT_TRUE(std::isnan(saturationMixingRatio(20, 293.15))) << "p at or below es";
}

TEST(SoundingParcelAnalysisTest, CondensationLevelAgreesWithBoltonsFormula) {
  for (const auto& [t, td] : std::vector<std::pair<double, double>>{{303.15, 295.15}, {288.15, 278.15}, {300, 280}}) {
    // Bolton (1980), eq. 15, and Poisson's equation with κ = 2/7.
    const double tLcl = 1 / (1 / (td - 56) + std::log(t / td) / 800) + 56;
    // The exponent 3.5 is 1/κ for κ = 2/7. For 303.15 K and 295.15 K the condensation temperature
    // is about 293.25 K, which gives roughly 890 hPa.
    const double expected = 1000 * std::pow(tLcl / t, 3.5);
    EXPECT_NEAR(lclPressure(1000, t, td), expected, 3) << t << " " << td;
  }
  EXPECT_DOUBLE_EQ(lclPressure(950, 290, 290), 950) << "saturated air condenses where it is";
  EXPECT_TRUE(std::isnan(lclPressure(1000, 290, 50))) << "no bracket above 80 K";
}

TEST(SoundingParcelAnalysisTest, MoistAdiabatSteps) {
  // This function works in °C, unlike the saturation and condensation helpers above, which take
  // kelvin. With equal pressures there is no ascent and the input comes back.
  EXPECT_DOUBLE_EQ(moistAdiabatTemperature(20, 1000, 1000), 20);
  const double up = moistAdiabatTemperature(20, 1000, 500);
  EXPECT_LT(up, 0);
  EXPECT_GT(up, -10);
  EXPECT_NEAR(moistAdiabatTemperature(up, 500, 1000), 20, 1e-3) << "the path back down returns";
  // Colder than the air at its start but warmer than a dry parcel would be.
  EXPECT_GT(up, (20 + 273.15) * std::pow(0.5, 2.0 / 7) - 273.15);
  EXPECT_THROW(moistAdiabatTemperature(20, 0, 500), std::invalid_argument);
  try {
    moistAdiabatTemperature(20, 1000, -1);
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Positive pressure required");
  }
  // Water at 90 °C saturates near 700 hPa, far above the 100 hPa start, so no mixing ratio exists.
  // The answer is NaN here, whereas a pressure that is not positive throws.
  EXPECT_TRUE(std::isnan(moistAdiabatTemperature(90, 100, 50))) << "saturation above the pressure";
}

TEST(SoundingParcelAnalysisTest, UnstableSoundingHasEveryLevelAndBothAreas) {
  const ParcelAnalysis a = analyseParcel(levelsOf(kUnstable));
  EXPECT_EQ(a.status, Quality::complete);
  // An assertion rather than an expectation, because the lines below dereference these optionals.
  ASSERT_TRUE(a.lclPressure && a.lfcPressure && a.elPressure && a.cape && a.cin);
  // The small margin lets free convection begin right at the condensation level, where both
  // pressures are equal.
  EXPECT_GT(*a.lclPressure, *a.lfcPressure - 1e-9);
  EXPECT_GT(*a.lfcPressure, *a.elPressure);
  EXPECT_GT(*a.elPressure, 150);
  EXPECT_LT(*a.elPressure, 250);
  EXPECT_GT(*a.cape, 500);
  EXPECT_LE(*a.cin, 0);
  EXPECT_EQ(a.startPressure, 1000);
  EXPECT_EQ(a.lastValidPressure, 100);
  // The path has one point for each input level, with no extra points at the condensation or free
  // convection levels.
  ASSERT_EQ(a.parcelPath.size(), kUnstable.size());
  EXPECT_EQ(a.parcelPath[0].temperature, 30);
  double capeSum = 0;
  double cinSum = 0;
  // Each segment runs upwards, from higher to lower pressure, and carries signed energy. Those
  // flagged as inhibition must add up to CIN and the rest to CAPE.
  for (const EnergySegment& s : a.energySegments) {
    EXPECT_GT(s.lower.pressure, s.upper.pressure);
    (s.inhibition ? cinSum : capeSum) += s.energy;
  }
  EXPECT_NEAR(capeSum, *a.cape, 1e-6);
  EXPECT_NEAR(cinSum, *a.cin, 1e-6);
}

TEST(SoundingParcelAnalysisTest, BuoyantUpToTheTopHasNoEquilibriumLevel) {
  const std::vector<L> truncated(kUnstable.begin(), kUnstable.begin() + 8);  // up to 400 hPa
  const ParcelAnalysis a = analyseParcel(levelsOf(truncated));
  // The parcel is still warmer than the air at the last level, so its equilibrium level is
  // unknown. CAPE is given all the same, as the part found up to there.
  EXPECT_EQ(a.status, Quality::partial);
  EXPECT_TRUE(a.lfcPressure);
  EXPECT_FALSE(a.elPressure);
  double capeSum = 0;
  double lowest = 1e9;
  for (const EnergySegment& s : a.energySegments) {
    if (!s.inhibition) {
      capeSum += s.energy;
      lowest = std::min(lowest, s.upper.pressure);
    }
  }
  EXPECT_NEAR(capeSum, *a.cape, 1e-6);
  EXPECT_DOUBLE_EQ(lowest, 400) << "integrated up to the top level";
}

TEST(SoundingParcelAnalysisTest, StableSoundingHasNoFreeConvection) {
  const ParcelAnalysis a = analyseParcel(levelsOf(kStable));
  EXPECT_EQ(a.status, Quality::complete);
  EXPECT_FALSE(a.lfcPressure);
  EXPECT_FALSE(a.elPressure);
  // Comparing an optional with 0 fails when it is empty, so a stable column must report real
  // zeros, not missing energies.
  EXPECT_EQ(a.cape, 0);
  EXPECT_EQ(a.cin, 0);
  EXPECT_TRUE(a.energySegments.empty());
  EXPECT_EQ(a.parcelPath.size(), kStable.size());
}

TEST(SoundingParcelAnalysisTest, MissingDewPointsMakeItPartialOrInsufficient) {
  std::vector<L> rows = kStable;
  // Seven of the eight levels still have a dew point, which is enough for a partial result.
  rows.push_back({300, 9200, -30, std::nullopt});
  EXPECT_EQ(analyseParcel(levelsOf(rows)).status, Quality::partial);

  std::vector<L> few = kStable;
  // Only the five lowest levels, up to 700 hPa, keep a dew point. The start pressure is still
  // reported, but there is no condensation level and no path.
  for (std::size_t i = 5; i < few.size(); ++i) few[i].td.reset();
  few.push_back({300, 9200, -30, std::nullopt});
  const ParcelAnalysis a = analyseParcel(levelsOf(few));
  EXPECT_EQ(a.status, Quality::insufficient);
  EXPECT_EQ(a.startPressure, 1000);
  EXPECT_FALSE(a.lclPressure);
  EXPECT_TRUE(a.parcelPath.empty());

  // Two complete levels are also insufficient, but here even the start pressure stays empty.
  const ParcelAnalysis two = analyseParcel(levelsOf({{1000, 0, 10, 5}, {900, 900, 5, 0}}));
  EXPECT_EQ(two.status, Quality::insufficient);
  EXPECT_FALSE(two.startPressure);
}

TEST(SoundingParcelAnalysisTest, SaturatedSurfaceCondensesAtOnce) {
  std::vector<L> rows = kStable;
  rows[0].td = rows[0].t;
  EXPECT_DOUBLE_EQ(*analyseParcel(levelsOf(rows)).lclPressure, 1000);
}

TEST(SoundingParcelAnalysisTest, BadLevelsAreInvalid) {
  struct Case {
    const char* name;
    std::size_t index;
    L level;
  };
  // Each case replaces one row of kStable. At index 2 the row below has 950 hPa and 520 m, so 960
  // hPa rises, 950 hPa repeats and 500 m falls.
  const std::vector<Case> cases{
      {"pressure rises", 2, {960, 960, 16, -2}},
      {"equal pressure", 2, {950, 960, 16, -2}},
      {"height falls", 2, {900, 500, 16, -2}},
      {"dew point above temperature", 1, {950, 520, 14, 14.001}},
      {"too hot", 1, {950, 520, 127, 0}},
      {"too cold", 1, {950, 520, -174, -180}},
      {"dew point too cold", 1, {950, 520, 14, -194}},
      {"pressure zero", 0, {0, 100, 10, 5}},
      {"not finite height", 3, {850, NAN, 15, -5}},
  };
  for (const Case& c : cases) {
    std::vector<L> rows = kStable;
    rows[c.index] = c.level;
    const ParcelAnalysis a = analyseParcel(levelsOf(rows));
    EXPECT_EQ(a.status, Quality::invalid) << c.name;
    // An invalid sounding must not leak partial results.
    EXPECT_FALSE(a.startPressure) << c.name;
    EXPECT_TRUE(a.parcelPath.empty()) << c.name;
  }
  std::vector<L> rows = kStable;
  // The allowance lies between this excess of 1e-8, which passes, and the 0.001 of the case above,
  // which is refused.
  rows[1].td = 14 + 1e-8;  // within the allowance
  EXPECT_NE(analyseParcel(levelsOf(rows)).status, Quality::invalid);
}

}  // namespace
}  // namespace orvane::weather
