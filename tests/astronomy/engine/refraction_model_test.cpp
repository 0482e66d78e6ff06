#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "astronomy/engine/refraction_model.h"

namespace orvane::astro {
namespace {

TEST(InverseRefractionOffset, ValuesAndRange) {
  EXPECT_NEAR(inverseRefractionOffset(0.0), -0.5739, 1e-4);
  EXPECT_NEAR(inverseRefractionOffset(10.0), -0.0909, 1e-4);
  for (double bad : {91.0, -91.0, std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(inverseRefractionOffset(bad), 0.0) << bad;
}

TEST(RefractionModelFor, ConditionsDefaultsClampsAndMemo) {
  const RefractionModelPtr standard = refractionModelFor();
  EXPECT_EQ(standard->observerHeight, 0.0);
  EXPECT_EQ(standard->pressure, 1010.0);
  EXPECT_EQ(standard->temperature, 10.0);
  EXPECT_EQ(refractionModelFor(), standard);
  EXPECT_EQ(refractionModelFor(0.0, 1010.0, 10.0), standard);
  // The default is kept for the thread's life, so it is the memo's standard
  // model only while that has not been evicted since the default was made.
  const RefractionModelPtr standing = defaultRefractionModel();
  EXPECT_EQ(defaultRefractionModel(), standing);
  EXPECT_EQ(std::tie(standing->observerHeight, standing->pressure, standing->temperature),
            std::tie(standard->observerHeight, standard->pressure, standard->temperature));

  EXPECT_EQ(refractionModelFor(9500.0)->observerHeight, 9000.0);
  EXPECT_EQ(refractionModelFor(-1000.0)->observerHeight, -400.0);
  EXPECT_EQ(refractionModelFor(0.0, 200.0)->pressure, 300.0);
  EXPECT_EQ(refractionModelFor(0.0, std::nullopt, 75.0)->temperature, 60.0);
  const RefractionModelPtr high = refractionModelFor(1000.0);
  EXPECT_EQ(high->temperature, 3.5);
  EXPECT_EQ(high->pressure, 893.9);
  const RefractionModelPtr odd = refractionModelFor(0.75);
  EXPECT_EQ(odd->observerHeight, 1.0);
  EXPECT_EQ(odd->pressure, 1009.9);
  EXPECT_EQ(odd->temperature, 10.0);
  EXPECT_EQ(refractionModelFor(std::nan(""), std::nan(""))->observerHeight, 0.0);
}

TEST(RefractionModelFor, SeventhConditionEvictsTheLeastRecentlyUsed) {
  const RefractionModelPtr first = refractionModelFor(100.0);
  const RefractionModelPtr second = refractionModelFor(200.0);
  for (double h : {300.0, 400.0, 500.0, 600.0}) refractionModelFor(h);
  EXPECT_EQ(refractionModelFor(100.0), first);  // touched: 200 is now the least recently used
  refractionModelFor(700.0);                    // the seventh set evicts it
  EXPECT_EQ(refractionModelFor(100.0), first);
  const RefractionModelPtr rebuilt = refractionModelFor(200.0);
  EXPECT_NE(rebuilt, second);
  EXPECT_EQ(rebuilt->observerHeight, second->observerHeight);
}

TEST(RefractionTables, GridsAndLookups) {
  const RefractionModelPtr standard = defaultRefractionModel();
  const RefractionTables& t = standard->tables();
  EXPECT_EQ(t.apparentAltitudes.size(), 280u);
  EXPECT_EQ(t.apparentAltitudes.front(), 0.0);
  EXPECT_EQ(t.apparentAltitudes.back(), 90.0);
  EXPECT_EQ(&t, &standard->tables());  // built once
  EXPECT_NEAR(trueFromApparent(*standard, 0.0), -0.5644, 5e-4);
  EXPECT_NEAR(trueFromApparent(*standard, 10.0), 9.9117, 5e-4);
  EXPECT_NEAR(trueFromApparent(*standard, 45.0), 44.9839, 5e-4);
  EXPECT_EQ(trueFromApparent(*standard, 90.0), 90.0);
  for (double a : {0.3, 1.7, 5.55, 33.3}) EXPECT_NEAR(apparentFromTrue(*standard, trueFromApparent(*standard, a)), a, 1e-4);

  const RefractionTables& odd = refractionModelFor(0.75)->tables();
  EXPECT_EQ(odd.apparentAltitudes.size(), 282u);
  EXPECT_NEAR(odd.apparentAltitudes.front(), -0.0291, 5e-4);
  const RefractionTables& mountain = refractionModelFor(1000.0)->tables();
  EXPECT_EQ(mountain.apparentAltitudes.size(), 327u);
  EXPECT_NEAR(mountain.apparentAltitudes.front(), -0.9254, 5e-4);
  // Below the table: straight-line extension, no failure.
  EXPECT_TRUE(std::isfinite(trueFromApparent(*standard, -5.0)));
}

TEST(RefractedDisc, FlatteningNearTheHorizon) {
  const RefractedDisc low = refractedDisc(0.0, 0.25);
  EXPECT_NEAR(low.trueAltitude, -0.5739, 5e-4);
  EXPECT_NEAR(low.apparentAltitude, -0.0078, 5e-4);
  EXPECT_NEAR(low.upperLimbScale(), 0.833, 2e-3);
  EXPECT_NEAR(low.lowerLimbScale(), 0.826, 2e-3);
  EXPECT_FALSE(isDiscUndistorted(low));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(14.0, 0.25)));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(20.0, 0.25)));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(-7.0, 0.25)));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(0.0, 0.0)));
  const RefractedDisc modelled = refractedDisc(1.0, 0.25, refractionModelFor(1000.0));
  EXPECT_EQ(modelled.apparentAltitude, 1.0);
  EXPECT_LT(modelled.trueAltitude, 1.0);
}

TEST(AtmosphereProfile, LayersMeetContinuously) {
  const AtmosphereProfile p(1010.0, 283.15, 0.0);
  EXPECT_NEAR(temperatureAt(p, 11000.0 - 1e-6), temperatureAt(p, 11000.0), 1e-6);
  EXPECT_NEAR(pressureAt(p, 11000.0 - 1e-6), pressureAt(p, 11000.0), 1e-6);
  EXPECT_NEAR(pressureAt(p, 20000.0 - 1e-6), pressureAt(p, 20000.0), 1e-6);
  EXPECT_NEAR(refractiveIndexAt(p, 0.0) - 1.0, 0.00007895580162842338 * 1010.0 / 283.15, 1e-15);
  EXPECT_LT(refractiveIndexGradientAt(p, 100.0), 0.0);
  EXPECT_EQ(refractionIntegral(p, 1.0, 10.0, 10.0), 0.0);
}

// Bennett's published formula (J. Navigation 35, 1982) for the standard
// atmosphere, R = cot(h + 7.31 / (h + 4.4)) arcminutes at apparent altitude
// h, scaled by (P / 1010)(283 / (273 + T)), measures the traced rays: from
// 5° up within 0.1′ (and 2 % away from 1010 hPa and 10 °C, where the formula's
// simple scaling ignores the changed scale height); from 0.5° to 5° within
// 1′ (6 %); at the horizon within 2′, where real refraction follows the
// temperature profile more than any formula.
TEST(RefractionModel, AgreesWithBennettsFormula) {
  const struct {
    double pressure, temperature;
  } conditions[] = {{1010.0, 10.0}, {950.0, -10.0}, {1030.0, 30.0}};
  for (const auto& c : conditions) {
    const RefractionModelPtr model = refractionModelFor(0.0, c.pressure, c.temperature);
    const double scale = c.pressure / 1010.0 * 283.0 / (273.0 + c.temperature);
    for (double h : {0.0, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0, 10.0, 15.0, 20.0, 30.0, 45.0, 60.0, 75.0, 89.0}) {
      const double bennett = scale / std::tan((h + 7.31 / (h + 4.4)) * M_PI / 180.0);
      const double traced = (h - trueFromApparent(*model, h)) * 60.0;
      const double tolerance =
          h >= 5.0 ? std::max(0.1, 0.02 * bennett) : (h >= 0.5 ? std::max(1.0, 0.06 * bennett) : 2.0);
      EXPECT_NEAR(traced, bennett, tolerance) << "h " << h << " P " << c.pressure << " T " << c.temperature;
    }
  }
}

TEST(MonotoneCubic, SlopesLookupsAndExtrapolation) {
  const std::vector<double> xs = {0, 1, 2, 3, 4};
  const std::vector<double> ys = {0, 1, 1, 3, 4};
  const std::vector<double> m = monotoneSlopes(xs, ys);
  // Ends: the end secants; a flat neighbour makes 0; otherwise the harmonic mean.
  EXPECT_EQ(m, (std::vector<double>{1, 0, 0, 2.0 / (1.0 / 2 + 1.0 / 1), 1}));
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(monotoneCubicLookup(xs, ys, m, xs[i]), ys[i]);
  EXPECT_DOUBLE_EQ(monotoneCubicLookup(xs, ys, m, -2), -2);  // straight line before the first sample
  EXPECT_DOUBLE_EQ(monotoneCubicLookup(xs, ys, m, 6), 6);    // and after the last
  // Monotone between the samples, never above the flat stretch.
  for (double x = 1.0; x <= 2.0; x += 0.05) EXPECT_DOUBLE_EQ(monotoneCubicLookup(xs, ys, m, x), 1.0);
  double last = -1;
  for (double x = 0; x <= 4; x += 0.01) {
    const double y = monotoneCubicLookup(xs, ys, m, x);
    EXPECT_GE(y, last - 1e-12);
    last = y;
  }
}

}  // namespace
}  // namespace orvane::astro
